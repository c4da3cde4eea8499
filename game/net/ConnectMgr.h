#pragma once
// Stand-in for the game-server client: the version check only logs and counts until the real
// client comes; the host hands over its screens as the real one expects.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vn {

class Game;
class InGame;
class Intro;
class Main;

class ConnectMgr {
public:
    static ConnectMgr& getInstance();

    void setGame(Game* game, Main* main, Intro* intro, InGame* room) {
        game_ = game;
        main_ = main;
        intro_ = intro;
        room_ = room;
    }
    void chkVersion();
    void linkMarket();
    void newUserDataDB(const std::string& nick, const std::string& fileName,
                       std::optional<std::vector<uint8_t>> png);
    void setDataCode(const std::string& code);
    void saveTempStatus(const std::string& saveType);
    int versionChecks() const { return versionChecks_; }
    int marketLinks() const { return marketLinks_; }

private:
    friend class GameContext;
    ConnectMgr() = default;

    Game* game_ = nullptr;
    Main* main_ = nullptr;
    Intro* intro_ = nullptr;
    InGame* room_ = nullptr;
    int versionChecks_ = 0;
    int marketLinks_ = 0;
};

} // namespace vn
