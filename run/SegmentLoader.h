#pragma once
// SegmentLoader: turns a lane map (".segment.txt", see run/SegmentMap.h) into a template, so a
// segment loads by resource path ("Segments/12") like any other template.
//
// The template's root "Segment N" sits at the segment's near end; each thing is a copy of its
// thing template, centred in its lane (x -1.8, 0, +1.8) and in its row (row r at y r + 0.5).
// Release triggers span the sea at x 0 and hold what they release as their child. The end
// marker "End" at y = length carries the Degenerator; its children "0", "1", ... are the
// pickup slots, where the map writes them.
//
// The loader is registered with every engine when it is constructed (a construction hook of
// the game), so the game, the tests and the content check all load segments the same way.

#include <memory>
#include <string>

namespace platform {
class Resources;
class Template;
struct AssetFile;
} // namespace platform

namespace game {

struct SegmentMap;

// The ".segment.txt" loader. A malformed map fails with "line L, column C: ...", to which the
// resource layer adds the file name.
std::shared_ptr<platform::Template> LoadSegment(platform::Resources& resources,
                                                const platform::AssetFile& file, std::string& error);

// Builds the prototype of a parsed map named `name` in the resource layer's inert world.
// Null with a message when a thing template is missing; nothing is left behind then.
std::shared_ptr<platform::Template> BuildSegment(platform::Resources& resources, const SegmentMap& map,
                                                 const std::string& name, std::string& error);

} // namespace game
