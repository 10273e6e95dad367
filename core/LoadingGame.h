#pragma once
// LoadingGame: the "Loading" scene waits one second, then loads the main scene in the
// background.

#include "platform/object/TypeBuilder.h"

namespace game {

class LoadingGame : public platform::Component {
    PLATFORM_COMPONENT(LoadingGame)
public:
    static void Describe(platform::TypeBuilder<LoadingGame>& t) { t.PLATFORM_OPERATION(StartGame); }
    void Start() override { Invoke("StartGame", 1); }
    void StartGame();
};

} // namespace game
