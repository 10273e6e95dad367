#pragma once
// PlayerController: the boat in a run. It starts the run, moves the boat forward under its
// speed law over two leapfrogging sea tiles, scores on the physics clock and carries the run's
// counters and flags that the other run components read and set.

#include "platform/object/TypeBuilder.h"

#include <string>
#include <vector>

namespace platform {
class Animator;
class Template;
class Text;
} // namespace platform

namespace game {

class Scripts;
class Enemy;

class PlayerController : public platform::Component {
    MARLUNE_COMPONENT(PlayerController)
public:
    template <class T> using Ref = platform::Ref<T>;
    using Template = platform::AssetRef<platform::Template>;

    std::vector<Ref<platform::Transform>> sea;
    Ref<platform::Transform> playerTransform;
    Ref<platform::Transform> diveTransform;
    Ref<platform::Transform> wordBar;
    Ref<platform::Transform> trailPos;
    Ref<platform::GameObject> debug;
    Ref<platform::GameObject> colliders;
    Ref<platform::GameObject> waves;
    Ref<platform::GameObject> balloons;
    Template star;
    Template mudTrail;
    Template fireExplosion;
    Template waterExplosion;
    Ref<platform::GameObject> splash;
    Ref<platform::GameObject> runBar;
    Ref<platform::GameObject> overallBar;
    Ref<platform::GameObject> mainButtons;
    Ref<platform::Text> totalCoinText, totalGoldText, highScoreText;
    Ref<platform::Text> currentCoinText, currentScoreText, multiplierText;
    Ref<platform::Text> bottlePicked, bottleTotal;
    Ref<platform::Animator> anim;
    Ref<platform::Animator> camAnim;
    Ref<Scripts> s;
    std::vector<Ref<Enemy>> enemies;
    Ref<platform::Transform> mudTransform;
    Ref<platform::Transform> stormTransform;
    int coin = 0;
    int score = 0;
    int missionMultiplier = 1;
    int x2 = 1;
    int rocket = 0;
    int multiplier = 0;
    float stabilizedSpeed = 0;
    bool forward = false;
    bool accelerate = false;
    bool comet = false;
    bool mask = false;
    bool mud = false;
    bool jump = false;
    bool live = false;
    bool storm = false;
    bool blinking = false;
    bool playing = false;
    bool started = false;
    platform::Vec2 whirlpoolPos;
    platform::Vec2 vVelocity;
    float minSpeed = 6;
    float maxSpeed = 12;
    float speed = 0;
    int t = 3;
    float slowingSpeed = 0;
    float slowingStep = 0;
    float fVelocity = 0;
    bool island = false;
    bool whirlpool = false;

    static void Describe(platform::TypeBuilder<PlayerController>& t);

    // First frame: a run at once when the last scene asked for it, else the start screen.
    void Start() override;
    void Go();
    void Equipment();
    void Status();
    void LeaveTrail();
    void EndSlipping();
    void EndBlinking();

    void Update() override;      // the motion step
    void FixedUpdate() override; // the score step

    bool DeveloperMode() const { return debug && debug->activeSelf(); }
};

} // namespace game
