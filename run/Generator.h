#pragma once
// Generator: lays the sea ahead. Whenever the boat comes within 20 units of the end of the last
// segment it chooses the next one (easy, hard, hard, ... from every scene load; a pair of bonus
// or storm segments after 175 seconds of run time; underwater ones during a mask dive) and
// places it there; it lays a storm before a storm pair, and places at most one pickup on each
// new segment when its end marker asks. In developer mode it spawns only the chosen start
// segment, marks every pickup slot and runs the developer buttons and the frame-time display.

#include "core/SceneRefs.h"
#include "platform/object/TypeBuilder.h"

#include <vector>

namespace platform {
class Template;
class Text;
} // namespace platform

namespace game {

class Scripts;

class Generator : public platform::Component {
    PLATFORM_COMPONENT(Generator)
public:
    using Template = platform::AssetRef<platform::Template>;

    Ref<Scripts> s;
    Template storm;                     // the storm: root "EnterStorm", child 0 its end, child 1 a lightning
    Template x;                         // developer-mode marker put in every pickup slot
    Ref<platform::Transform> endPoint;  // end marker of the last segment placed
    Ref<platform::Transform> history;   // developer mode: the last segments placed, newest first
    Ref<platform::Text> startSpeedText; // developer mode
    Ref<platform::Text> startSegmentText;
    Ref<platform::Text> fpsText;
    std::vector<Template> pick =
        std::vector<Template>(5); // bottle, lucky chest, diving mask, coin magnet, X2
    int segment = 0;              // number (1 to 70) of the segment to place next
    int segmentCounter = 0;       // ordinary segments placed since the scene loaded
    int extraSegmentCounter = 0;  // segments already placed of the current extra pair (0 or 1)
    int segmentType = 0;          // kind of the current extra pair: 0 storm, 1 bonus
    float fps = 0;                // smoothed frame time in seconds (developer mode)
    bool segmentChosen = false;   // an extra pair is in progress

    static void Describe(platform::TypeBuilder<Generator>& t);

    // Places a pickup on the segment whose end marker is endPoint (called by that marker).
    void PickUp();
    // Lays a storm ahead of the generator's own object, laid out by the boat's speed.
    void LayStorm();

    // Developer-mode buttons.
    void Restart();      // a new scene, no run started
    void SegmentPlus();  // the next start segment, 70 wraps to 1
    void SegmentMinus(); // the previous one, 1 wraps to 70
    void SpeedPlus();    // 1 unit per second faster, maxSpeed wraps to minSpeed
    void SpeedMinus();   // 1 unit per second slower, minSpeed wraps to maxSpeed

    void Start() override;  // developer mode: the start speed and the labels
    void Update() override; // the generator step

private:
    bool DeveloperMode() const;
    int ChooseSegment();
    void PlaceSegment();
    bool PickAllowed(int kind) const;
    Template PickTemplate(int kind) const;
    void ShowStartSpeed();
    void ShowStartSegment();
};

} // namespace game
