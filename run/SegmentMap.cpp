/*
 * Parses a text map of three-character rows into things, release pairs and pickup slots, stopping
 * at the first error with its line and column. ParseSegmentMap first collects and checks the rows,
 * then, with their number known, turns characters into cells counted from the bottom row up.
 * PairReleases and CheckSlots each sort their list before testing it. Cells hold pointers into
 * static symbol tables, so those pointers stay valid after parsing.
 */
#include "run/SegmentMap.h"

#include <algorithm>

namespace game {

namespace {

// Case matters: 'E' is an enemy and 'e' the trigger that releases one. Characters must be
// distinct, since the lookup takes the first match, and digits never reach this table.
constexpr SegmentSymbol kLegend[] = {
    {'.', SegmentRole::Water, nullptr},
    {'o', SegmentRole::Thing, "Segments/Things/Coin"},
    {'u', SegmentRole::Thing, "Segments/Things/UWCoin"},
    {'R', SegmentRole::Thing, "Segments/Things/Rock"},
    {'W', SegmentRole::Thing, "Segments/Things/BrokenShip"},
    {'B', SegmentRole::Thing, "Segments/Things/Barrel"},
    {'I', SegmentRole::Thing, "Segments/Things/Island"},
    {'M', SegmentRole::Thing, "Segments/Things/Mud"},
    {'V', SegmentRole::Thing, "Segments/Things/Whirlpool"},
    {'E', SegmentRole::Enemy, "Segments/Things/EnemyBoat"},
    {'S', SegmentRole::Enemy, "Segments/Things/Shark"},
    {'D', SegmentRole::Animal, "Segments/Things/Dolphin"},
    {'T', SegmentRole::Animal, "Segments/Things/Turtle"},
    {'F', SegmentRole::Animal, "Segments/Things/Fish"},
    {'e', SegmentRole::EnemyTrigger, "Segments/Things/EnemyGo"},
    {'a', SegmentRole::AnimalTrigger, "Segments/Things/AnimalGo"},
};

std::string At(int line, int column) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

// Printable ASCII is quoted; a space falls outside the range and shows as "the byte 32". The cast
// keeps high bytes positive where char is signed: 0xC3 reads as 195, not -61.
std::string Shown(char c) {
    if (c >= 0x21 && c < 0x7f)
        return std::string("'") + c + "'";
    return "the byte " + std::to_string(static_cast<unsigned char>(c));
}

// Pairs released things with the nearest unpaired trigger of their kind below them, lane by lane.
bool PairReleases(std::vector<SegmentCell>& cells, SegmentMap& map, std::string& error) {
    // Ordering from the near end up means that when a released thing is reached, the triggers
    // below it have already been collected.
    std::sort(cells.begin(), cells.end(), [](const SegmentCell& a, const SegmentCell& b) {
        return a.row != b.row ? a.row < b.row : a.lane < b.lane;
    });
    // One stack for each lane and kind, so an animal trigger cannot serve an enemy, nor a trigger
    // in one lane a thing in another.
    std::array<std::vector<SegmentCell>, 3> enemyTriggers, animalTriggers;
    for (const SegmentCell& cell : cells) {
        SegmentRole role = cell.symbol->role;
        if (role == SegmentRole::EnemyTrigger)
            enemyTriggers[cell.lane].push_back(cell);
        else if (role == SegmentRole::AnimalTrigger)
            animalTriggers[cell.lane].push_back(cell);
        else if (role == SegmentRole::Enemy || role == SegmentRole::Animal) {
            bool enemy = role == SegmentRole::Enemy;
            std::vector<SegmentCell>& open = (enemy ? enemyTriggers : animalTriggers)[cell.lane];
            if (open.empty()) {
                error = At(cell.line, cell.column) + Shown(cell.symbol->symbol) + " has no release trigger " +
                        (enemy ? "'e'" : "'a'") + " below it in its lane";
                return false;
            }
            // The top of the stack is the nearest open trigger. Triggers in rows 2 and 5 with
            // enemies in rows 7 and 9 pair as 5 with 7, then 2 with 9.
            map.releases.push_back({open.back(), cell});
            open.pop_back();
        } else {
            map.things.push_back(cell);
        }
    }
    // A trigger still on a stack has nothing to release. The front entry is the lowest one in its
    // lane, and that is the one reported.
    for (int lane = 0; lane < 3; ++lane)
        for (const auto* open : {&enemyTriggers[lane], &animalTriggers[lane]})
            if (!open->empty()) {
                const SegmentCell& t = open->front();
                error = At(t.line, t.column) + "the release trigger " + Shown(t.symbol->symbol) + " has no " +
                        (t.symbol->role == SegmentRole::EnemyTrigger ? "enemy" : "creature") +
                        " above it in its lane";
                return false;
            }
    // Pairs were added in the order of the released things, so 5 with 7 came before 2 with 9; this
    // puts them in the order of their triggers.
    std::sort(map.releases.begin(), map.releases.end(), [](const SegmentRelease& a, const SegmentRelease& b) {
        return a.trigger.row != b.trigger.row ? a.trigger.row < b.trigger.row
                                              : a.trigger.lane < b.trigger.lane;
    });
    return true;
}

// Slots are numbered 0, 1, 2, ... without gaps or repeats.
bool CheckSlots(std::vector<SegmentCell>& slots, int lastLine, std::string& error) {
    // The sort is stable, so of two equal digits the one written first stays first and the error
    // points at the later one.
    std::stable_sort(slots.begin(), slots.end(), [](const SegmentCell& a, const SegmentCell& b) {
        return a.symbol->symbol < b.symbol->symbol;
    });
    // After sorting, position i must hold digit i. With 0, 1, 1 the last digit is below its
    // position 2, a repeat; with 0, 2 the digit 2 is above its position 1, so slot 1 is missing.
    for (size_t i = 0; i < slots.size(); ++i) {
        int number = slots[i].symbol->symbol - '0';
        if (number < static_cast<int>(i)) {
            error = At(slots[i].line, slots[i].column) + "pickup slot " + std::to_string(number) +
                    " is written twice";
            return false;
        }
        if (number > static_cast<int>(i)) {
            error = At(slots[i].line, slots[i].column) + "pickup slot " + std::to_string(number) +
                    " comes without slot " + std::to_string(i) + "; slots are numbered from 0 without gaps";
            return false;
        }
    }
    // The loop above has nothing to test in an empty list, so this case needs its own check.
    if (slots.empty()) {
        error = At(lastLine, 1) + "the map has no pickup slot 0 (where a diving mask goes)";
        return false;
    }
    return true;
}

} // namespace

const SegmentSymbol* FindSegmentSymbol(char symbol) {
    // Entries stand in digit order, so the digit's value is its index.
    static const SegmentSymbol kSlots[10] = {
        {'0', SegmentRole::Slot, nullptr}, {'1', SegmentRole::Slot, nullptr},
        {'2', SegmentRole::Slot, nullptr}, {'3', SegmentRole::Slot, nullptr},
        {'4', SegmentRole::Slot, nullptr}, {'5', SegmentRole::Slot, nullptr},
        {'6', SegmentRole::Slot, nullptr}, {'7', SegmentRole::Slot, nullptr},
        {'8', SegmentRole::Slot, nullptr}, {'9', SegmentRole::Slot, nullptr}};
    if (symbol >= '0' && symbol <= '9')
        return &kSlots[symbol - '0'];
    for (const SegmentSymbol& s : kLegend)
        if (s.symbol == symbol)
            return &s;
    return nullptr;
}

bool ParseSegmentMap(std::string_view text, SegmentMap& map, std::string& error) {
    // Drops what an earlier parse left. After a failure the map may be partly filled, so its
    // contents count only when the result is true.
    map = SegmentMap{};
    struct Row {
        // A view into the caller's text, not a copy; it is used only during this call.
        std::string_view cells;
        int line;
    };
    std::vector<Row> rows;
    int line = 0;
    int blankAfterRows = 0; // the line of a blank line met after the first row, 0 if none
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string_view content =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        ++line;
        // Removed before the tests below, so a blank line with a Windows ending also counts as
        // empty.
        if (!content.empty() && content.back() == '\r')
            content.remove_suffix(1);
        // Comment lines may stand between rows; they still count as lines, which keeps reported
        // positions true to the file.
        if (!content.empty() && content.front() == '#')
            continue;
        if (content.empty()) {
            if (!rows.empty() && !blankAfterRows)
                blankAfterRows = line;
            continue;
        }
        if (blankAfterRows) {
            error = At(blankAfterRows, 1) + "an empty line inside the map; open sea is written \"...\"";
            return false;
        }
        // Characters are checked before the width, so a row with both faults reports the unknown
        // character.
        for (size_t i = 0; i < content.size() && i < 3; ++i)
            if (!FindSegmentSymbol(content[i])) {
                error = At(line, static_cast<int>(i) + 1) + "unknown character " + Shown(content[i]);
                return false;
            }
        if (content.size() != 3) {
            // The column is the first missing or surplus one: a row of 2 reports column 3, a row
            // of 5 reports column 4.
            error = At(line, static_cast<int>(std::min<size_t>(content.size(), 3)) + 1) +
                    "a row has one character for each of the three lanes, this one has " +
                    std::to_string(content.size());
            return false;
        }
        rows.push_back({content, line});
    }
    if (rows.empty()) {
        error = At(std::max(line, 1), 1) + "the map has no rows";
        return false;
    }

    map.length = static_cast<int>(rows.size());
    std::vector<SegmentCell> cells;
    for (size_t i = 0; i < rows.size(); ++i)
        for (int lane = 0; lane < 3; ++lane) {
            // Cannot be null, as the first pass accepted only known characters.
            const SegmentSymbol* symbol = FindSegmentSymbol(rows[i].cells[lane]);
            if (symbol->role == SegmentRole::Water)
                continue;
            // The last row written is the near end: of 10 rows, the top one gets row 9 and the
            // bottom one row 0.
            SegmentCell cell{symbol, map.length - 1 - static_cast<int>(i), lane, rows[i].line, lane + 1};
            (symbol->role == SegmentRole::Slot ? map.slots : cells).push_back(cell);
        }
    // Slots are checked only after the pairing has succeeded, so the error holds a single message.
    return PairReleases(cells, map, error) && CheckSlots(map.slots, rows.back().line, error);
}

} // namespace game
