#include "UiFixture.h"

namespace test {

std::vector<PointerProbe::Entry>& PointerProbe::Log() {
    static std::vector<Entry> log;
    return log;
}

MARLUNE_REGISTER(PointerProbe)

} // namespace test
