#pragma once

#include "data/lifetimes.h"

namespace Tarvex::Client {

/// The stars both sides have won in the running battle: each stage a hero loses is a star for the other side.
/// Counts are never negative: a negative value written is stored as 0. It belongs to the battle: each battle starts
/// from 0 stars a side.
class StarsSingleton {
public:
    static StarsSingleton& Instance();

    int PlayerStarsCount() const { return playerStarsCount; }
    void SetPlayerStarsCount(int count) { playerStarsCount = count < 0 ? 0 : count; }
    int EnemyStarsCount() const { return enemyStarsCount; }
    void SetEnemyStarsCount(int count) { enemyStarsCount = count < 0 ? 0 : count; }
    bool IsVictory() const { return enemyStarsCount < playerStarsCount; }

    /// A hero bar's stage (0 = first stage, 3 = dead) as the stars of the side that won them: `isEnemy` when the
    /// player's own hero lost them. Burns that flag of the losing side and lets the winner's counter take the star.
    /// Called every frame with the same values, so it only acts on a change.
    void SetStarsAndFlags(int starsCount, bool isEnemy);
    /// The two top-panel counters back to "0"; the counts themselves stay.
    static void ResetCount();

    bool operator==(const StarsSingleton&) const = default;

private:
    int playerStarsCount = 0;
    int enemyStarsCount = 0;
};

}  // namespace Tarvex::Client
