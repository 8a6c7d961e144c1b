#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

namespace cse {

struct ElementTable;

// A coordinate as the file holds it: model units times 0.01 with exactly two decimals, a
// minus sign only for negative values: -50 -> "-0.50", 5 -> "0.05", 0 -> "0.00".
std::string formatCoordinate(int32_t units);

// The .cs text of the table as it stands: the long name, the counts, one line per slot in
// use and one line per link, each link once from its lower slot. Elements are numbered by
// their position among the slots in use. Lines end with a carriage return and a line feed.
std::string crossSectionText(const ElementTable& drawing, const std::string& longName);
// The same text in `text`, replacing what it held; its room is kept, so that a caller writing
// over and over (a fuzzer, an autosave) allocates once.
void crossSectionTextInto(std::string& text, const ElementTable& drawing,
                          const std::string& longName);
// The same text, written to a stream.
void writeCrossSection(const ElementTable& drawing, const std::string& longName, std::ostream& out);

} // namespace cse
