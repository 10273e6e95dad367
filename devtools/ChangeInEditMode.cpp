/*
 * Restructures the root's children whose names contain "Enemy", working on the first child of
 * each. That body gets an Animator and a "Waves" object that takes over up to three of its
 * children. The result counts the bodies changed.
 */
#include "devtools/ChangeInEditMode.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/object/World.h"
#include "run/Enemy.h"

namespace game {

PLATFORM_REGISTER(ChangeInEditMode)

int ChangeInEditMode::Restructure() {
    int changed = 0;
    platform::Transform& root = transform();
    for (int i = 0; i < root.childCount(); ++i) {
        platform::GameObject& enemy = root.GetChild(i)->gameObject();
        if (enemy.name().find("Enemy") == std::string::npos || enemy.transform().childCount() == 0)
            continue;
        platform::GameObject& body = enemy.transform().GetChild(0)->gameObject();
        // The Animator doubles as the mark of a finished body, so a second call adds no further
        // "Waves".
        if (body.GetComponent<platform::Animator>())
            continue;

        auto* animator = body.AddComponent<platform::Animator>();
        animator->SetController(anim);
        if (auto* behaviour = body.GetComponent<Enemy>())
            behaviour->anim = animator;

        platform::GameObject* waves = gameObject().world().CreateObject("Waves", &body.transform());
        waves->transform().SetLocalPosition({});
        waves->transform().SetLocalScale({1, 1, 1});
        waves->transform().SetAsFirstSibling();
        // "Waves" sits at index 0 and each move shifts the rest down, so index 1 is the next
        // child: from A, B, C, D only D stays beside it.
        for (int n = 0; n < 3 && body.transform().childCount() > 1; ++n)
            body.transform().GetChild(1)->SetParent(&waves->transform(), true);
        ++changed;
    }
    return changed;
}

} // namespace game
