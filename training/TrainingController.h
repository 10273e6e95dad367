#pragma once
// TrainingController: the boat of the first-launch training. It sails the fixed course at one
// constant speed over two leapfrogging sea tiles and meets what the course holds: hint markers
// show their hint, release triggers send animals across, a rock sinks the boat and so does a
// second wall bump while the first one's splash still shows; a sunk boat restarts the scene
// after 1.75 s. The end marker stops the input and fades out; the fade's end goes to "Loading".
// Nothing is collected, scored or saved here.

#include "platform/object/TypeBuilder.h"

#include <vector>

namespace platform {
class Animator;
class AudioClip;
class AudioSource;
class Template;
} // namespace platform

namespace game {

class TrainingCommands;

class TrainingController : public platform::Component {
    PLATFORM_COMPONENT(TrainingController)
public:
    static constexpr float kRestartSeconds = 1.75f; // from sinking to the course's new start

    std::vector<platform::Ref<platform::Transform>> sea;   // the two sea tiles that leapfrog ahead
    platform::Ref<TrainingCommands> tCom;                  // the input area
    platform::Ref<platform::Transform> playerTransform;    // the boat's moving root
    platform::AssetRef<platform::Template> waterExplosion; // spawned where the boat sinks
    platform::Ref<platform::GameObject> splash;            // shown while a wall bump splashes
    platform::Ref<platform::GameObject> waves;             // the bow waves, hidden when sunk
    platform::Ref<platform::GameObject> fader;             // the end-of-course fade
    platform::Ref<platform::Animator> anim;      // the boat: lane changes, "Sank", "Forward", "Turn"
    platform::Ref<platform::Animator> camAnim;   // the camera: "Back"
    platform::Ref<platform::Animator> audioAnim; // ambience: "Waves Stop" (layer 0), "Music Stop" (1)
    platform::Ref<platform::Animator> hintsAnim; // "Hint 1", "Hint 2"
    platform::Ref<platform::AudioSource> sounds; // plays the effects as one-shots
    platform::AssetRef<platform::AudioClip> splashAudio, waterExplosionAudio, turnAudio;
    float minSpeed = 5; // the speed range, used only to scale the lane-change animation
    float maxSpeed = 12;
    float speed = 7;     // constant forward speed, world units per second
    bool forward = true; // sailing; false once sunk

    static void Describe(platform::TypeBuilder<TrainingController>& t);

    // Where `speed` lies between minSpeed and maxSpeed, 0 to 1.
    float SpeedPosition() const;

    void Death();       // sinks the boat and schedules Restart
    void Restart();     // reloads "Training"
    void EndTraining(); // loads "Loading"; called when the fade is complete

    void Update() override; // forward motion and the sea's leapfrog
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    void HitWall();
    void ReachEnd();
};

} // namespace game
