/*
 * Turns the text of a special-inputs file into a flat list of phrase and note pairs, and prepares
 * the first-byte filter used when a word is looked up. The parser takes the groups from
 * readListFile, checks each one and stops with a TableError at the first fault. The index keeps a
 * pointer to the finished list, so that list must stay in place while the index is in use.
 */
#include "special_inputs.h"

#include <optional>

#include "list_file.h"
#include "nfc.h"
#include "zentok/translate.h"

namespace zentok::engine {

std::vector<SpecialInput> parseSpecialInputs(std::string_view text, std::string_view file) {
    const std::vector<ListGroup> groups = readListFile(text, file);
    if (!groups[0].lines.empty())
        throw TableError(listFault(file, groups[0].lines[0].number, "a line before the first group"));
    std::vector<SpecialInput> inputs;
    for (std::size_t g = 1; g < groups.size(); ++g) {
        const ListGroup& group = groups[g];
        auto fault = [&](int line, std::string_view what) { return TableError(listFault(file, line, what)); };
        std::optional<std::string_view> note;
        std::vector<std::string_view> phrases;
        for (const ListLine& line : group.lines) {
            const std::string_view key = line.fields[0];
            if (line.fields.size() != 2 || (key != "note" && key != "phrase"))
                throw fault(line.number, "a line is \"note\" or \"phrase\", a TAB, and its text");
            if (key == "note") {
                if (note) throw fault(line.number, "a group has one note");
                note = line.fields[1];
                continue;
            }
            const std::string_view phrase = line.fields[1];
            NfcBuffer buffer;
            if (toNfc(phrase, buffer) != phrase) throw fault(line.number, "the phrase is not in NFC");
            // Phrases of earlier groups are already in `inputs`, those of this group still only in
            // `phrases`, so both are searched to catch a repeat anywhere in the file.
            for (const SpecialInput& earlier : inputs)
                if (earlier.phrase == phrase) throw fault(line.number, "the phrase is given twice");
            for (std::string_view earlier : phrases)
                if (earlier == phrase) throw fault(line.number, "the phrase is given twice");
            phrases.push_back(phrase);
        }
        // Checked only once the group is read through, so the note may stand before, between or
        // after its phrases.
        if (!note || phrases.empty()) throw fault(group.number, "a group needs its note and at least one phrase");
        // A group with note N and phrases A and B becomes {A, N} and {B, N}.
        for (std::string_view phrase : phrases) inputs.push_back({phrase, *note});
    }
    if (inputs.empty()) throw TableError(std::string(file) + ": no special input");
    return inputs;
}

SpecialInputIndex::SpecialInputIndex(const std::vector<SpecialInput>& inputs) : inputs_(&inputs) {
    for (const SpecialInput& s : inputs) firstBytes_.set(static_cast<unsigned char>(s.phrase[0]));
}

}  // namespace zentok::engine
