/*
 * Chooses one character of the daily word as the tile is enabled, from the count of letters picked
 * and the names still queued in the parent's Bars.
 */
#include "ui/LetterTile.h"

#include "core/Bars.h"
#include "core/DontDestroy.h"
#include "platform/ui/Text.h"
#include "quests/Daily.h"
#include "registry/Scripts.h"

#include <algorithm>

namespace game {

void LetterTile::Describe(platform::TypeBuilder<LetterTile>& t) {
    t.PLATFORM_FIELD(glyph);
}

PLATFORM_REGISTER(LetterTile)

void LetterTile::OnEnable() {
    if (!glyph)
        return;
    glyph->text.clear();
    platform::Transform* parent = gameObject().transform().parent();
    const Bars* bars = parent ? parent->gameObject().GetComponent<Bars>() : nullptr;
    if (!bars || !bars->s || !bars->s->dd || !bars->s->daily)
        return;
    const std::string& name = gameObject().name();
    auto queued = std::count(bars->anims.begin(), bars->anims.end(), name);
    // A zero-based index: letterPicked 3 with two entries queued gives 1, with one queued 2.
    // Signed, so a surplus of entries goes negative and leaves the text empty.
    auto letter = static_cast<long>(bars->s->dd->letterPicked) - static_cast<long>(queued);
    const std::string& word = bars->s->daily->randWord;
    if (letter >= 0 && letter < static_cast<long>(word.size()))
        glyph->text = word.substr(static_cast<size_t>(letter), 1);
}

} // namespace game
