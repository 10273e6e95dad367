#pragma once
// Application: the game an engine runs, as the program (app/) describes it to the engine and
// its backends. The engine itself names no game: every name a player or a file system sees
// comes from here.

#include "platform/object/Vector.h"

#include <string>

namespace platform {

struct Application {
    std::string name;               // the program, the first word of its messages ("name: ...")
    std::string title;              // the window's title
    std::string dataFolder;         // the data directory's name in the user's data home
    std::string settingsFile;       // the platform settings' file in the data directory
    std::string assetsDirectory;    // the root of the content files
    std::string generatedDirectory; // content the build makes, laid out the same; "" for none
    Color clearColor{0, 0, 0, 1};   // what shows where nothing is drawn
};

} // namespace platform
