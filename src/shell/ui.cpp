/*
 * Turns dialog and menu requests into overlay scenes and keeps list scrolling in range. A Dialog
 * fills each page's placeholders, wraps it and cuts it into display pages of up to three lines,
 * then reveals them a character at a time; a Choice moves a cursor over its options. Both scenes
 * take their callback out, pop themselves and only then call it, so the callback runs once. The
 * say, ask and yes_no functions build these scenes and push them, and ScrollList with scrollbar
 * does the row arithmetic.
 */
#include "shell/ui.hpp"

#include <algorithm>
#include <utility>

#include "shell/audio.hpp"
#include "shell/gfx.hpp"
#include "shell/crew_faces.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"

namespace zt::ui {

// Tests can swap this out; sound() checks it first, so an empty function makes the overlays
// silent.
std::function<void(std::string_view)> play_sfx = [](std::string_view name) { audio::sfx(name); };

namespace {

void sound(std::string_view name) {
    if (play_sfx) play_sfx(name);
}

// A plain field name: not empty, not a position, no index, attribute, conversion,
// format specifier or nested brace.
bool plain_name(std::string_view name) {
    if (name.empty()) return false;
    // An all-digit name such as "0" is a positional index, so it is refused.
    if (std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    return name.find_first_of(".[]!:{") == std::string_view::npos;
}

// Scans left to right and gives up with nullopt on the first problem, which lets fill fall back to
// the unchanged page. With name=Pim, "Hi {name}!" becomes "Hi Pim!" and "{{x}}" becomes "{x}".
std::optional<std::string> try_fill(std::string_view page, const Fields& fields) {
    std::string out;
    out.reserve(page.size());
    std::size_t i = 0;
    while (i < page.size()) {
        const char c = page[i];
        if (c == '}') {
            if (i + 1 < page.size() && page[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return std::nullopt;   // a "}" without partner
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < page.size() && page[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // Only the first "}" ends the field, so a "{" inside the braces lands in the name and
        // plain_name refuses it.
        const std::size_t close = page.find('}', i + 1);
        if (close == std::string_view::npos) return std::nullopt;   // a "{" without partner
        const std::string_view name = page.substr(i + 1, close - i - 1);
        if (!plain_name(name)) return std::nullopt;
        auto it = fields.find(name);
        if (it == fields.end()) return std::nullopt;
        // The value is appended as is and never rescanned, so braces inside it stay literal.
        out += it->second;
        i = close + 1;
    }
    return out;
}

// The 46 pixels given up for a face match the text indent the Dialog sets.
int wrap_width(bool with_face) { return with_face ? 306 : 352; }

}  // namespace

std::string fill(std::string_view page, const Fields& fields) {
    if (auto filled = try_fill(page, fields)) return std::move(*filled);
    return std::string(page);
}

// ---- Dialog -----------------------------------------------------------------------

Dialog::Dialog(app::App& app_, const std::vector<std::string>& pages_in,
               std::optional<std::string> speaker_, app::Callback on_done_, const Fields& fmt)
    : app::Scene(app_), speaker(std::move(speaker_)), on_done(std::move(on_done_)) {
    opaque = false;
    if (speaker) face = crew_faces::friend_named(*speaker);
    indent = face ? 46 : 0;
    for (const std::string& p : pages_in) {
        const auto lines = gfx::FONT.wrap(fill(p, fmt), wrap_width(face.has_value()));
        // Cuts the wrapped lines into groups of three, so 7 lines give pages of 3, 3 and 1.
        for (std::size_t i = 0; i < lines.size(); i += 3)
            pages.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(i),
                               lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), i + 3)));
    }
    // Keeps page 0 valid for page_chars and draw even when nothing produced a line.
    if (pages.empty()) pages.push_back({""});
}

int Dialog::page_chars() const {
    int n = 0;
    for (const std::string& line : pages[static_cast<std::size_t>(page)])
        n += static_cast<int>(utf8_length(line));
    return n;
}

void Dialog::update(double dt, inputs::Input& inp) {
    using inputs::Action;
    blink += dt;
    const int total = page_chars();
    // At 55 characters a second and 60 frames a second, about 0.92 characters appear per frame;
    // holding "a" speeds this to 140.
    const double speed = inp.held[Action::a] ? 140.0 : 55.0;
    const int before = static_cast<int>(chars);
    chars = std::min(chars + dt * speed, static_cast<double>(total));
    const int now = static_cast<int>(chars);
    // Ticks only when the whole count lands on a multiple of 3, so a frame that jumps past one
    // stays silent.
    if (now > before && now % 3 == 0) sound("text");

    // The first press finishes revealing the page; only a press on a fully shown page turns it or
    // closes the dialog.
    if (!inp.pressed[Action::a] && !inp.pressed[Action::b]) return;
    if (chars < total) {
        chars = total;
        return;
    }
    if (page + 1 < static_cast<int>(pages.size())) {
        ++page;
        chars = 0;
        sound("blip");
        return;
    }
    // Taken before the pop: the callback runs once, with this dialog off the stack.
    app::Callback done = std::move(on_done);
    on_done = nullptr;
    app.pop();
    if (done) done();
}

void Dialog::draw(Surface& surf) {
    gfx::window(surf, BOX, "cream");
    if (speaker) {
        const Rect tab{14, 151, gfx::FONT.width(*speaker) + 16, 16};
        gfx::window(surf, tab, "blue", false);
        gfx::text(surf, *speaker, tab.x + 8, tab.y + 5, gfx::WHITE, Color(10, 14, 50));
    }
    if (face) {
        const Rect frame{11, 168, 40, 40};
        draw_rect(surf, frame.inflated(1, 1), gfx::BLACK);
        draw_rect(surf, frame, Color(120, 160, 220));
        surf.blit(crew_faces::portrait(*face, 2), frame.x, frame.y);
    }
    const int x = 16 + indent;
    // The revealed count is spent across the lines in order: with chars 10 and lines of 6 and 8
    // code points, the first shows whole and the second shows 4.
    int left = static_cast<int>(chars);
    int y = 172;
    for (const std::string& line : pages[static_cast<std::size_t>(page)]) {
        const int len = static_cast<int>(utf8_length(line));
        const int shown = std::clamp(left, 0, len);
        if (shown > 0) gfx::text(surf, shown == len ? line : utf8_prefix(line, static_cast<std::size_t>(shown)), x, y);
        left -= len;
        y += 12;
    }
    // blink * 3 switches parity every third of a second, so the arrow flashes once the page is
    // fully shown.
    if (chars >= page_chars() && static_cast<int>(blink * 3) % 2 == 0)
        gfx::text(surf, "\x04", 364, 200, gfx::RED);
}

// ---- Choice -------------------------------------------------------------------------

Choice::Choice(app::App& app_, std::vector<std::string> options_, ChooseFn on_choose_,
               ChoiceSettings s)
    : app::Scene(app_), options(std::move(options_)), on_choose(std::move(on_choose_)),
      prompt(std::move(s.prompt)), cancel(s.cancel), disabled(std::move(s.disabled)),
      theme(std::move(s.theme)) {
    opaque = false;
    int w = 0;
    if (s.width) {
        w = *s.width;
    } else {
        for (const std::string& o : options) w = std::max(w, gfx::FONT.width(o));
        // The 26 extra pixels make room for the cursor column to the left of the text at x + 16.
        w += 26;
    }
    // Each option takes 12 pixels plus 10 of frame, so two options give a height of 34.
    const int h = 12 * static_cast<int>(options.size()) + 10;
    int x = s.x.value_or(config::W - w - 8);
    // The default bottom, 56 above the screen edge, keeps the menu just above BOX, whose top is 52
    // above the edge.
    int y = s.y.value_or(config::H - h - 56);
    // Only the bottom and right edges are pulled back to a 2-pixel margin; a negative x or y stays
    // as given.
    if (y + h > config::H - 2) y = config::H - 2 - h;
    if (x + w > config::W - 2) x = config::W - 2 - w;
    rect = Rect{x, y, w, h};
}

void Choice::update(double, inputs::Input& inp) {
    using inputs::Action;
    const int n = static_cast<int>(options.size());
    const int dy = inp.dir_repeat().second;
    if (dy != 0 && n > 0) {
        // The cursor wraps: from 0 with three options, up goes to 2.
        sel = floormod(sel + dy, n);
        sound("blip");
    }
    if (inp.pressed[Action::a]) {
        // An empty menu has nothing to choose: like a disabled entry, it stays.
        if (n == 0 || disabled.count(sel)) {
            sound("error");
            return;
        }
        sound("select");
        ChooseFn choose = std::move(on_choose);
        on_choose = nullptr;
        // sel is copied before the pop, so the callback gets the index even though the scene
        // leaves the stack.
        const int chosen = sel;
        app.pop();
        if (choose) choose(chosen);
    } else if (inp.pressed[Action::b] && cancel) {
        sound("back");
        ChooseFn choose = std::move(on_choose);
        on_choose = nullptr;
        app.pop();
        if (choose) choose(std::nullopt);
    }
}

void Choice::draw(Surface& surf) {
    if (prompt) {
        gfx::window(surf, BOX, "cream");
        const auto lines = gfx::FONT.wrap(*prompt, 352);
        for (std::size_t i = 0; i < lines.size() && i < 3; ++i)
            gfx::text(surf, lines[i], 16, 172 + 12 * static_cast<int>(i));
    }
    gfx::window(surf, rect, theme);
    // Options are drawn black on the cream theme and white on any other; disabled ones are gray.
    const Color plain = theme == "cream" ? gfx::BLACK : gfx::WHITE;
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        gfx::text(surf, options[static_cast<std::size_t>(i)], rect.x + 16, rect.y + 6 + 12 * i,
                  disabled.count(i) ? gfx::GRAY : plain);
    gfx::cursor_arrow(surf, rect.x + 6, rect.y + 6 + 12 * sel, gfx::RED);
}

// ---- short forms ----------------------------------------------------------------------

std::shared_ptr<Dialog> say(app::App& app, const std::vector<std::string>& pages,
                            std::optional<std::string> speaker, app::Callback on_done,
                            const Fields& fmt) {
    auto d = std::make_shared<Dialog>(app, pages, std::move(speaker), std::move(on_done), fmt);
    app.push(d);
    return d;
}

std::shared_ptr<Choice> ask(app::App& app, std::string prompt, std::vector<std::string> options,
                            ChooseFn on_choose, ChoiceSettings settings) {
    settings.prompt = std::move(prompt);
    auto c = std::make_shared<Choice>(app, std::move(options), std::move(on_choose), std::move(settings));
    app.push(c);
    return c;
}

std::shared_ptr<Choice> yes_no(app::App& app, std::string prompt, app::Callback on_yes,
                               app::Callback on_no) {
    // A cancel delivers nullopt, which is not equal to 0, so it runs on_no just as "NO" does.
    ChooseFn choose = [on_yes = std::move(on_yes), on_no = std::move(on_no)](std::optional<int> i) {
        if (i == 0) {
            if (on_yes) on_yes();
        } else if (on_no) {
            on_no();
        }
    };
    // y is config::H - 88, and the width of 50 overrides the width measured from the options.
    return ask(app, std::move(prompt), {"YES", "NO"}, std::move(choose),
               ChoiceSettings{.y = config::H - 52 - 36, .width = 50});
}

// ---- lists -----------------------------------------------------------------------------

void ScrollList::fix() {
    // Scrolls just far enough to show sel, then clamps top: with n 10, visible 4 and sel 7, top
    // goes from 0 to 4.
    if (sel < top) top = sel;
    if (sel >= top + visible) top = sel - visible + 1;
    top = std::clamp(top, 0, std::max(0, n - visible));
}

bool ScrollList::move(int d) {
    // An empty list has no row to select, so it reports no change.
    if (n <= 0) return false;
    const int old = sel;
    sel = std::clamp(sel + d, 0, n - 1);
    fix();
    return sel != old;
}

void ScrollList::set_n(int n_) {
    n = n_;
    // Shrinking the list moves sel to the last row, or to 0 when the list is empty.
    if (sel >= n) sel = std::max(0, n - 1);
    fix();
}

std::vector<int> ScrollList::rows() const {
    std::vector<int> out;
    for (int i = top; i < std::min(n, top + visible); ++i) out.push_back(i);
    return out;
}

void scrollbar(Surface& surf, int x, int y, int h, const ScrollList& lst) {
    if (lst.n <= lst.visible) return;
    draw_rect(surf, Rect{x, y, 3, h}, gfx::DARK);
    // The thumb is proportional but at least 6 high: with h 60, visible 4 and n 10 it is 24.
    const int th = std::max(6, floordiv(h * lst.visible, lst.n));
    // With top 6 of a largest 6, the offset is (60 - 24) * 6 / 6 = 36, so the thumb touches the
    // bottom of the strip.
    const int ty = y + floordiv((h - th) * lst.top, std::max(1, lst.n - lst.visible));
    draw_rect(surf, Rect{x, ty, 3, th}, gfx::YELLOW);
}

}  // namespace zt::ui
