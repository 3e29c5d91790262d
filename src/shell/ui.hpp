#pragma once
// Conversation overlays and list scrolling.
//
// Dialog and Choice are overlay scenes: pushed above the screen that asked, they pop
// themselves without a fade and only then run the caller's callback, so the screen
// below has resumed and a callback that pushes another overlay puts it on that screen.
//
//     ui::say(app, {"Hi {name}!", "Ready?"}, "Pim", [&] { ... }, {{"name", player}});
//     ui::yes_no(app, "Duel?", [&] { start(); });
//     ui::ask(app, "Which?", {"RED", "BLUE"}, [&](std::optional<int> i) { ... },
//             {.width = 80});
//
// ScrollList and scrollbar are the selection arithmetic of long lists inside scenes.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shell/app.hpp"
#include "shell/config.hpp"
#include "platform/surface.hpp"

namespace zt::ui {

// The box along the bottom of the screen that dialogs and prompts use.
inline constexpr Rect BOX{6, config::H - 52, config::W - 12, 48};

// Field name -> value for the placeholders of dialog pages.
using Fields = std::map<std::string, std::string, std::less<>>;

// The page with every "{field}" replaced by its value and "{{", "}}" made single.
// A page that cannot be filled (a missing field, "{}", "{0}", anything but a plain
// name inside braces, a brace without partner) comes back exactly as written.
// Inserted values are not scanned again.
std::string fill(std::string_view page, const Fields& fields);

// Where the overlays' sounds go: the audio module's effects, unless a test listens.
extern std::function<void(std::string_view)> play_sfx;

class Dialog : public app::Scene {
public:
    Dialog(app::App& app, const std::vector<std::string>& pages,
           std::optional<std::string> speaker = std::nullopt, app::Callback on_done = {},
           const Fields& fmt = {});

    std::optional<std::string> speaker;
    app::Callback on_done;
    std::optional<std::string> face;   // friend id, when the speaker is a friend
    int indent = 0;                    // 46 with a face
    std::vector<std::vector<std::string>> pages;   // display pages of 1 to 3 lines
    int page = 0;
    double chars = 0;                  // characters of the page revealed
    double blink = 0;                  // seconds since the dialog opened

    int page_chars() const;            // code points of the shown page
    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;
};

// Every setting of a Choice after its callback, in this order.
struct ChoiceSettings {
    std::optional<int> x = std::nullopt;        // default: bottom right, clear of BOX
    std::optional<int> y = std::nullopt;
    std::optional<std::string> prompt = std::nullopt;
    bool cancel = true;                         // whether "b" cancels
    std::optional<int> width = std::nullopt;    // default: widest option + 26
    std::set<int> disabled = {};
    std::string theme = "cream";
};

using ChooseFn = std::function<void(std::optional<int>)>;

class Choice : public app::Scene {
public:
    Choice(app::App& app, std::vector<std::string> options, ChooseFn on_choose,
           ChoiceSettings settings = {});

    std::vector<std::string> options;
    ChooseFn on_choose;                // the index, or none when cancelled
    std::optional<std::string> prompt;
    bool cancel = true;
    int sel = 0;
    std::set<int> disabled;
    std::string theme;
    Rect rect;

    void update(double dt, inputs::Input& inp) override;
    void draw(Surface& surf) override;
};

// Push a Dialog without fade.
std::shared_ptr<Dialog> say(app::App& app, const std::vector<std::string>& pages,
                            std::optional<std::string> speaker = std::nullopt,
                            app::Callback on_done = {}, const Fields& fmt = {});
// Push a Choice with the prompt (settings.prompt is replaced) without fade.
std::shared_ptr<Choice> ask(app::App& app, std::string prompt, std::vector<std::string> options,
                            ChooseFn on_choose, ChoiceSettings settings = {});
// "YES" and "NO" at (326, 128), 50 wide; "NO" and "b" call on_no when there is one.
std::shared_ptr<Choice> yes_no(app::App& app, std::string prompt, app::Callback on_yes,
                               app::Callback on_no = {});

// Selection and scrolling of a list of n rows of which `visible` fit.
struct ScrollList {
    int n = 0;
    int visible = 1;
    int sel = 0;
    int top = 0;

    ScrollList(int n_, int visible_) : n(n_), visible(visible_) {}
    void set_n(int n_);
    bool move(int d);          // clamped, never wraps; whether sel changed
    void fix();                // brings sel into view and top into range
    std::vector<int> rows() const;   // top .. min(n, top + visible) - 1
};

// The bar of a list in a strip 3 wide and h high at (x, y); nothing when all rows fit.
void scrollbar(Surface& surf, int x, int y, int h, const ScrollList& lst);

}  // namespace zt::ui
