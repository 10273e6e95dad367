#pragma once
// SegmentMap: a stretch of sea written as a plain-text lane map (the format is in
// assets/Segments/README.md). Three lanes, one row per unit of length, one character per
// thing; the top line is the far end, as the sea is seen from the boat. Parsing checks the
// whole map and pairs every released creature with its release trigger; building the
// template from it is SegmentLoader's job.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// World x of the lanes: 0 left, 1 middle, 2 right.
inline constexpr std::array<float, 3> kLaneX{-1.8f, 0.0f, 1.8f};

// What a map character stands for.
enum class SegmentRole {
    Water,         // open sea, nothing placed
    Thing,         // a thing placed where it is written
    Enemy,         // an enemy, released by the nearest enemy trigger below it in its lane
    Animal,        // a creature, released by the nearest animal trigger below it in its lane
    EnemyTrigger,  // releases an enemy; spans the whole width of the sea
    AnimalTrigger, // releases a creature; spans the whole width of the sea
    Slot,          // a pickup slot, numbered by its digit
};

struct SegmentSymbol {
    char symbol;
    SegmentRole role;
    const char* templatePath; // the thing's template; null for water and slots
};

// The legend entry of a map character, or null when the character means nothing.
const SegmentSymbol* FindSegmentSymbol(char symbol);

// One character of the map that places something. Rows count from the near end: row 0 is
// the first unit the boat sails into, its centre half a unit into the segment.
struct SegmentCell {
    const SegmentSymbol* symbol = nullptr;
    int row = 0;
    int lane = 0;
    int line = 0;   // where it is written, 1-based, for messages
    int column = 0; // 1-based
};

// A creature or enemy with the trigger that releases it.
struct SegmentRelease {
    SegmentCell trigger;
    SegmentCell thing;
};

struct SegmentMap {
    int length = 0;                       // rows, that is units of length
    std::vector<SegmentCell> things;      // placed things, near end first
    std::vector<SegmentRelease> releases; // triggers with what they release, near end first
    std::vector<SegmentCell> slots;       // pickup slots by number (slot 0 takes the diving mask)
};

// Parses a lane map. On failure returns false with "line L, column C: what is wrong" in
// `error` (the caller adds the file name) and leaves `map` unspecified.
bool ParseSegmentMap(std::string_view text, SegmentMap& map, std::string& error);

} // namespace game
