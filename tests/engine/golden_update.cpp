// Writes the golden file given as the argument, with every record written
// afresh from the program, to standard output. Comments, @unreachable lines
// and the order of the words stay as they are. With --explanations, does the
// same for the pinned explanations: every word's block is written afresh from
// Explain. Used by scripts/regenerate-golden.sh after a deliberate change of
// the tables.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "golden_explanations.h"
#include "golden_file.h"

namespace {

int regenerateWords(const char* path, const std::string& content) {
    std::vector<zentok::golden::GoldenLine> lines = zentok::golden::readGoldenFile(content);
    int faults = 0;
    for (std::size_t n = 0; n < lines.size(); ++n)
        if (!lines[n].fault.empty()) {
            std::cerr << path << ":" << n + 1 << ": " << lines[n].fault << " (line kept as it is)\n";
            ++faults;
        }
    std::cout << zentok::golden::regenerate(lines);
    return faults ? 1 : 0;
}

int regenerateExplanations(const char* path, const std::string& content) {
    // Blocks are written afresh; what is still wrong after that is in a line
    // the program does not write, such as a word line.
    const std::string fresh = zentok::golden::regeneratePinnedExplanations(content);
    int faults = 0;
    for (const zentok::golden::PinnedWord& word : zentok::golden::readPinnedExplanations(fresh))
        if (!word.fault.empty()) {
            std::cerr << path << ": near line " << word.lineNumber << " of the new file: " << word.fault << "\n";
            ++faults;
        }
    std::cout << fresh;
    return faults ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool explanations = argc == 3 && std::string_view(argv[1]) == "--explanations";
    if (argc != 2 && !explanations) {
        std::cerr << "usage: golden_update WORDS.tsv > NEW.tsv\n"
                     "       golden_update --explanations EXPLANATIONS.tsv > NEW.tsv\n";
        return 2;
    }
    const char* path = argv[argc - 1];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "golden_update: cannot read " << path << "\n";
        return 1;
    }
    std::stringstream content;
    content << in.rdbuf();
    return explanations ? regenerateExplanations(path, content.str()) : regenerateWords(path, content.str());
}
