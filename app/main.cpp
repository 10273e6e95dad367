#include "platform/engine/Engine.h"

#include <cstdio>

int main(int argc, char** argv) {
    platform::Engine engine;
    for (int i = 0; i < 60; ++i)
        engine.Frame(1.0f / 60);
    std::puts("marlune: engine ran 60 frames");
    return 0;
}
