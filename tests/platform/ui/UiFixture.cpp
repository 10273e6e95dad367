/*
 * Defines the probes' single shared log, created on first use, and registers their type.
 */
#include "UiFixture.h"

namespace test {

std::vector<PointerProbe::Entry>& PointerProbe::Log() {
    static std::vector<Entry> log;
    return log;
}

PLATFORM_REGISTER(PointerProbe)

} // namespace test
