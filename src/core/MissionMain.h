#pragma once
// The player's progress in one mission; stored with the game. `starMission` counts the stars
// already claimed and so indexes the mission's next row in the mission table.

struct MissionMain {
    int idMission = 0;
    int starMission = 0;
    int progress = 0;  // the mission's counter; never lowered by a claim
    int receive = 0;   // written as 0 and kept for the stored format; not used otherwise

    static MissionMain Create(int idMission, int starMission, int progress, int receive) {
        return MissionMain{idMission, starMission, progress, receive};
    }
    bool operator==(const MissionMain&) const = default;
};
