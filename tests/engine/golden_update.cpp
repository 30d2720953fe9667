// Writes the golden file given as the argument, with every record written
// afresh from the program, to standard output. Comments, @unreachable lines
// and the order of the words stay as they are. Used by
// scripts/regenerate-golden.sh after a deliberate change of the tables.
#include <fstream>
#include <iostream>
#include <sstream>

#include "golden_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: golden_update WORDS.tsv > NEW.tsv\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "golden_update: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream content;
    content << in.rdbuf();
    std::vector<zentok::golden::GoldenLine> lines = zentok::golden::readGoldenFile(content.str());
    int faults = 0;
    for (std::size_t n = 0; n < lines.size(); ++n)
        if (!lines[n].fault.empty()) {
            std::cerr << argv[1] << ":" << n + 1 << ": " << lines[n].fault << " (line kept as it is)\n";
            ++faults;
        }
    std::cout << zentok::golden::regenerate(lines);
    return faults ? 1 : 0;
}
