#include "Recorder.h"

namespace test {

std::vector<std::string>& Recorder::Log() {
    static std::vector<std::string> log;
    return log;
}

MARLUNE_REGISTER(Recorder)
MARLUNE_REGISTER(Mover)

} // namespace test
