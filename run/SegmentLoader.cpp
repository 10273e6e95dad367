/*
 * Builds a tree of objects from a parsed lane map and wraps its root in a template. LoadSegment
 * parses the text and picks the name; BuildSegment then places the plain things, the triggers with
 * what they release, and last the end marker with its slots. The first failed placement ends the
 * work and destroys the root with all that hangs under it.
 */
#include "run/SegmentLoader.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "run/Degenerator.h"
#include "run/SegmentMap.h"

namespace game {

namespace {

// Every engine made from now on loads lane maps as templates.
const struct Registration {
    // Runs during static initialisation, so the hook is in place for engines constructed after
    // that.
    Registration() {
        platform::Engine::AddConstructionHook([](platform::Engine& e) {
            e.resources().RegisterLoader<platform::Template>(".segment.txt", LoadSegment);
        });
    }
} kRegistration;

// The half centres the thing in its row: row 4 in lane 2 becomes x 1.8, y 4.5.
platform::Vec3 CellPosition(const SegmentCell& cell) {
    return {kLaneX[cell.lane], static_cast<float>(cell.row) + 0.5f, 0};
}

// A copy of the cell's thing template under `parent`, at `local`; null with a message.
platform::GameObject* Place(platform::Resources& resources, const SegmentCell& cell,
                            platform::Transform& parent, platform::Vec3 local, std::string& error) {
    auto source = resources.Load<platform::Template>(cell.symbol->templatePath, error);
    platform::GameObject* copy = source && source->prototype()
                                     ? resources.prototypes().CloneUnborn(*source->prototype(), &parent)
                                     : nullptr;
    // A failed load and a template without a prototype end up here alike; the cell's place in the
    // map is put in front of the message.
    if (!copy) {
        error =
            "line " + std::to_string(cell.line) + ", column " + std::to_string(cell.column) + ": " + error;
        return nullptr;
    }
    copy->transform().SetLocalPosition(local);
    return copy;
}

} // namespace

std::shared_ptr<platform::Template> BuildSegment(platform::Resources& resources, const SegmentMap& map,
                                                 const std::string& name, std::string& error) {
    platform::World& world = resources.prototypes();
    platform::GameObject* root = world.CreateUnborn(name, nullptr);
    platform::Transform& segment = root->transform();
    bool ok = true;
    // Once a placement has failed, the short circuit skips the rest, so the first error message is
    // kept.
    for (const SegmentCell& cell : map.things)
        ok = ok && Place(resources, cell, segment, CellPosition(cell), error);
    for (const SegmentRelease& release : map.releases) {
        if (!ok)
            break;
        platform::Vec3 at = CellPosition(release.trigger);
        // The thing is a child of the trigger, so the trigger's height is subtracted from its
        // position. With the trigger in row 2 (y 2.5) and the thing in row 9 of lane 0, the local
        // position is (-1.8, 7). The x needs no correction because the trigger stands at 0.
        platform::GameObject* trigger = Place(resources, release.trigger, segment, {0, at.y, 0}, error);
        ok = trigger && Place(resources, release.thing, trigger->transform(),
                              CellPosition(release.thing) - platform::Vec3{0, at.y, 0}, error);
    }
    if (!ok) {
        world.Destroy(root);
        world.FlushDestroys();
        return nullptr;
    }
    platform::GameObject* end = world.CreateUnborn("End", &segment);
    end->transform().SetLocalPosition({0, static_cast<float>(map.length), 0});
    end->AddComponent<Degenerator>();
    // The parser leaves the slots sorted and without gaps, so index i is also the digit in the
    // map. Positions are relative to "End": in a map of length 10, a slot in row 7 sits at y 7.5 -
    // 10 = -2.5.
    for (size_t i = 0; i < map.slots.size(); ++i) {
        platform::GameObject* slot = world.CreateUnborn(std::to_string(i), &end->transform());
        slot->transform().SetLocalPosition(CellPosition(map.slots[i]) -
                                           platform::Vec3{0, static_cast<float>(map.length), 0});
    }
    return std::make_shared<platform::Template>(*root);
}

std::shared_ptr<platform::Template> LoadSegment(platform::Resources& resources,
                                                const platform::AssetFile& file, std::string& error) {
    SegmentMap map;
    if (!ParseSegmentMap(file.contents, map, error))
        return nullptr;
    size_t slash = file.path.rfind('/');
    // "Segments/12" yields "12"; a path without a slash is used whole.
    std::string number = slash == std::string::npos ? file.path : file.path.substr(slash + 1);
    return BuildSegment(resources, map, "Segment " + number, error);
}

} // namespace game
