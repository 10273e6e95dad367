#pragma once
// The results of a finished run, as the components below the results panel reach them: the end
// of the continue offer (run/SaveMe.h) and the lucky chest closed after a run (quests/Chest.h)
// open them through this. The results panel (ui/Achievements.h) is its one implementation; the
// registry hands it out (Scripts::results).

namespace game {

class ResultsScreen {
public:
    // Opens the results of the run that just ended; the run's coins join the totals there.
    virtual void OpenResults() = 0;

protected:
    ~ResultsScreen() = default;
};

} // namespace game
