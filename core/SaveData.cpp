#include "core/SaveData.h"

#include "core/DontDestroy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace game {

#define MARLUNE_COPY_SAVED(type, name, range) to.name = from.name;

Data CaptureProgress(const DontDestroy& dd, bool developer) {
    Data to;
    const DontDestroy& from = dd;
    if (developer) {
        MARLUNE_DEVELOPER_MEMBERS(MARLUNE_COPY_SAVED)
    }
    MARLUNE_PROGRESS_MEMBERS(MARLUNE_COPY_SAVED)
    return to;
}

void ApplyProgress(const Data& data, DontDestroy& dd, bool developer) {
    const Data& from = data;
    DontDestroy& to = dd;
    if (developer) {
        MARLUNE_DEVELOPER_MEMBERS(MARLUNE_COPY_SAVED)
    }
    MARLUNE_PROGRESS_MEMBERS(MARLUNE_COPY_SAVED)
}

#undef MARLUNE_COPY_SAVED

namespace {

template <class T> bool Same(const T& a, const T& b) {
    return a == b;
}
// A speed is the same when its bits are: so a speed that is not a number is not a change.
bool Same(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

bool SameProgress(const DontDestroy& dd, const Data& data, bool developer) {
    static const Data kBlank; // the developer members captured outside developer mode
#define MARLUNE_SAME_DEVELOPER(type, name, range) &&Same(developer ? dd.name : kBlank.name, data.name)
#define MARLUNE_SAME_PROGRESS(type, name, range) &&Same(dd.name, data.name)
    return true MARLUNE_DEVELOPER_MEMBERS(MARLUNE_SAME_DEVELOPER)
        MARLUNE_PROGRESS_MEMBERS(MARLUNE_SAME_PROGRESS);
#undef MARLUNE_SAME_PROGRESS
#undef MARLUNE_SAME_DEVELOPER
}

namespace {

// One member's range told to `v`: Int(name, value, low, high) for each number, Speed(name,
// value) for the start speed; flags have none.
template <class V, class M> void VisitRange(V& v, const char* name, M& member, saved::Range range) {
    using Plain = std::remove_const_t<M>;
    if constexpr (std::is_same_v<Plain, saved::Int>)
        v.Int(name, member, range.low, range.high);
    else if constexpr (std::is_same_v<Plain, saved::Speed>)
        v.Speed(name, member);
    else if constexpr (!std::is_same_v<Plain, saved::Flag>)
        for (auto& item : member)
            VisitRange(v, name, item, range);
}

// The range of every member, told to `v` in the file's order. Data or const Data, so checking
// and clamping share it.
template <class D, class V> void VisitRanges(D& data, V& v) {
#define MARLUNE_RANGE_SAVED(type, name, range) VisitRange(v, #name, data.name, range);
    MARLUNE_SAVED_MEMBERS(MARLUNE_RANGE_SAVED)
#undef MARLUNE_RANGE_SAVED
}

std::string OutsideRange(const char* name, std::int32_t value, std::int32_t low, std::int32_t high) {
    return std::string(name) + " is " + std::to_string(value) + ", outside " + std::to_string(low) + ".." +
           std::to_string(high);
}

bool IsSpeed(float speed) {
    return std::isfinite(speed) && speed >= 0;
}

// Keeps the first member out of range.
struct RangeCheck {
    void Int(const char* name, std::int32_t value, std::int32_t low, std::int32_t high) {
        if (problem.empty() && (value < low || value > high))
            problem = OutsideRange(name, value, low, high);
    }
    void Speed(const char* name, float value) {
        if (problem.empty() && !IsSpeed(value))
            problem = std::string(name) + " is " + std::to_string(value) + ", not a speed";
    }

    std::string problem;
};

// Brings every member within its range, listing what it changed.
struct RangeClamp {
    void Int(const char* name, std::int32_t& value, std::int32_t low, std::int32_t high) {
        if (value >= low && value <= high)
            return;
        Note(OutsideRange(name, value, low, high));
        value = std::clamp(value, low, high);
    }
    void Speed(const char* name, float& value) {
        if (IsSpeed(value))
            return;
        Note(std::string(name) + " is " + std::to_string(value) + ", not a speed");
        value = 0;
    }
    void Note(const std::string& what) { changes += (changes.empty() ? "" : "; ") + what; }

    std::string changes;
};

} // namespace

std::string CheckRanges(const Data& data) {
    RangeCheck check;
    VisitRanges(data, check);
    return check.problem;
}

std::string ClampRanges(Data& data) {
    RangeClamp clamp;
    VisitRanges(data, clamp);
    return clamp.changes;
}

} // namespace game
