// restructure [--assets DIR] [--out FILE] TEMPLATE CONTROLLER
//
// Loads the template TEMPLATE (a resource path under DIR, default the game's assets), runs
// ChangeInEditMode on its root with the animation controller CONTROLLER (a resource path), and
// writes the result back over the template's file, or to FILE. The enemies among the root's
// direct children are regrouped; enemies done before are left as they are.
// Exit status: 0 done, 1 the file could not be written, 2 bad usage or content that does not load.

#include "devtools/ChangeInEditMode.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/object/World.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/TemplateWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

int Usage() {
    std::cerr << "usage: restructure [--assets DIR] [--out FILE] TEMPLATE CONTROLLER\n";
    return 2;
}

// Writes `text` to `path` through a temporary file in the same folder, so a failed write never
// leaves a half-written template behind.
bool WriteWhole(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out)
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
        std::filesystem::remove(temporary, error);
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    std::string assets = MARLUNE_ASSETS_DIR, out;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--assets" || arg == "--out") && i + 1 < argc)
            (arg == "--assets" ? assets : out) = argv[++i];
        else if (!arg.empty() && arg[0] == '-')
            return Usage();
        else
            paths.push_back(arg);
    }
    if (paths.size() != 2)
        return Usage();

    platform::Engine engine;
    engine.resources().SetRootDirectory(assets);
    std::string error;
    auto source = engine.resources().Load<platform::Template>(paths[0], error);
    auto controller =
        source ? engine.resources().Load<platform::AnimatorController>(paths[1], error) : nullptr;
    if (!source || !controller) {
        std::cerr << "restructure: " << error << "\n";
        return 2;
    }
    platform::GameObject* root = platform::Instantiate(source);
    auto* tool = root->AddComponent<game::ChangeInEditMode>();
    tool->anim = controller;
    int changed = tool->Restructure();
    engine.world().DestroyImmediate(tool);

    std::vector<std::string> warnings;
    std::string text = platform::WriteTemplateFile(*root, warnings);
    for (const std::string& w : warnings)
        std::cerr << "restructure: warning: " << w << "\n";
    std::filesystem::path target = out.empty() ? std::filesystem::path(assets) / (paths[0] + ".template.json")
                                               : std::filesystem::path(out);
    if (!WriteWhole(target, text)) {
        std::cerr << "restructure: cannot write " << target.string() << "\n";
        return 1;
    }
    std::cout << changed << (changed == 1 ? " enemy" : " enemies") << " regrouped in " << target.string()
              << "\n";
    return 0;
}
