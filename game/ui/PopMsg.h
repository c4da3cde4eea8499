#pragma once
// The one message box: a keyed text over a dimmed screen with one of three button layouts. init
// shows a message at once, replacing the one shown (whose actions then never run), except that a
// message ending the game or forcing an update stays and the later one is dropped; reinit queues
// behind the one shown. A button acts on the key and values of its own message.
#include <any>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "DisplaySingleton.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"

namespace vn {

class Game;
class NumObj;
class PopContest;

class PopMsg : public eng::Sprite {
public:
    static PopMsg& getInstance();
    // The instance for the host to add to its display list (once).
    static std::unique_ptr<PopMsg> takeInstance();

    void setGame(Game* game, PopContest* popContest);

    void init(const std::string& key, std::any data = {}, std::any data2 = {}, bool popIn = true);
    void reinit(const std::string& key, std::any data = {}, std::any data2 = {});
    void showLoading();
    void hideLoading();

    void setButton(int layout);
    // Closes the message shown, then shows the next queued one.
    void destroy();

    // What is shown now (tests, scripts).
    const std::string& type() const { return _type; }
    const std::any& data() const { return _data; }
    const std::any& data2() const { return _data2; }
    size_t queued() const { return _nextPopData.size(); }
    int layout() const { return layout_; }
    eng::Button* okButton() const { return okBtn; }
    eng::Button* cancelButton() const { return cancelBtn; }
    eng::Button* videoButton() const { return videoBtn; }
    eng::Button* rubyOkButton() const { return okBtn2; }
    NumObj* rubyNumber() const { return rubyNum; }
    eng::TextField* text() const { return msgTxt; }
    // Links a notice's OK handed to the checked URL opener.
    const std::vector<std::string>& openedLinks() const { return openedLinks_; }

private:
    friend class DisplaySingleton<PopMsg>;
    enum class Btn { Ok, Cancel, Video, RubyOk };
    struct Queued {
        std::string key;
        std::any data, data2;
    };

    PopMsg();
    void drawScreen();
    void clickHandler(Btn which);
    void attachHandlers();
    void detachHandlers();
    void close() { destroy(); }
    void clickSound();
    void buySound();
    void openLink(const std::string& link);
    // The actions by key of the message pressed on; the values are those it kept.
    void okAction(const std::string& key, const std::any& data, const std::any& data2);
    void cancelAction(const std::string& key, const std::any& data);
    void videoAction(const std::string& key, const std::any& data, const std::any& data2);
    void openBox(const std::any& record, const std::any& actor);

    Game* _game = nullptr;
    PopContest* _popContest = nullptr;
    eng::Quad* backBox = nullptr;
    eng::Image* bg = nullptr;
    eng::Button* okBtn = nullptr;
    eng::Button* cancelBtn = nullptr;
    eng::Button* videoBtn = nullptr;
    eng::Button* okBtn2 = nullptr;
    NumObj* rubyNum = nullptr;
    eng::TextField* msgTxt = nullptr;
    std::string _type;
    std::any _data;
    std::any _data2;
    std::deque<Queued> _nextPopData;

    int layout_ = 1;
    bool handlersOn_ = false;
    std::vector<std::pair<eng::Button*, eng::DisplayObject::ListenerId>> handlers_;
    std::vector<std::string> openedLinks_;
};

} // namespace vn
