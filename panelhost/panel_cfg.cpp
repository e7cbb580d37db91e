// Reads panel.cfg and places its gauges.
//
// Index
//   lines and fields   line spans, comments, numbers read as the simulator reads them
//   sections           windows, virtual cockpit textures, titles, the keys of each
//   placing            this module's gauges, the others as placeholders, backgrounds
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/window_names.h"
#include "panelhost/bmp.h"
#include "panelhost/panel_cfg.h"
#include "panelhost/text.h"

namespace ph {

// ===========================================================================
// Lines and fields

namespace {

// Line spans of any mix of CRLF, LF and CR endings.
std::vector<size_t> line_starts_of(const std::string& text) {
    // The list opens with 0, so an empty text gives {0}: one entry and no lines. "a\r\nb" gives
    // {0, 3, 4}, two lines, each spanning from its entry to the next.
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < text.size(); ++i) {
        // Steps onto the LF of a CRLF pair, so the pair counts as one ending and the next line
        // starts after both characters.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (text[i] == '\n' || text[i] == '\r') starts.push_back(i + 1);
    }
    // Closes a last line that has no ending. After a final line ending the text's length is
    // already the last entry, and a second copy would add an empty line.
    if (starts.back() != text.size()) starts.push_back(text.size());
    return starts;
}

// Checks the shape of each sequence: a lead byte, then as many continuation bytes (10xxxxxx) as it
// calls for. Plain ASCII passes, and the first misfit makes display_text read the whole string as
// Windows-1252.
bool valid_utf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the count of continuation bytes; 9 marks a byte that cannot start a character, such
        // as a lone 0x80.
        size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
        // Keeps the loop below inside the string: for a two-byte lead in the last position i + 1
        // equals the size, and the text is refused.
        if (n == 9 || i + n >= s.size() + (n ? 0 : 1)) return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

// A title for the page and the reports: published panels are written in
// Windows-1252, newer ones in UTF-8.
std::string display_text(const std::string& s) { return valid_utf8(s) ? s : cp1252_to_utf8(s); }

// A number as the simulator reads it: the leading number of the field, the
// rest ignored; fractions are rounded. False when the field does not start
// with a number (it then reads as 0).
bool leading_number(const std::string& field, int* out) {
    // The result is also false when text follows the number: "12px" stores 12 and returns false.
    // Callers that accept such a field look at *out as well, which is set on both paths.
    std::string t = trim(field);
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // strtod leaves end at the start when it finds no number. It also accepts "inf" and "nan",
    // which have no integer to round to.
    if (end == t.c_str() || !std::isfinite(v)) {
        *out = 0;
        return false;
    }
    *out = static_cast<int>(std::lround(std::clamp(v, -double(FILE_NUMBER_MAX), double(FILE_NUMBER_MAX))));
    // The clamped and rounded value is stored by now, halves going away from zero (2.5 becomes 3).
    // The result only tells whether anything but blanks follows the number.
    return trim(std::string(end)).empty();
}

// "W,H" or "W" alone; false when the first is not a number.
bool read_pair(const std::string& value, int* a, int* b, bool* has_b) {
    size_t comma = value.find(',');
    // A first number with text behind it still counts: "640px,480" gives 640 and 480, while
    // "abc,480" leaves *a at 0 and fails. On failure *b and *has_b are not written, so the caller
    // must have set them.
    if (!leading_number(value.substr(0, comma), a) && *a == 0) return false;
    *has_b = comma != std::string::npos && !trim(value.substr(comma + 1)).empty();
    *b = 0;
    // The result is not looked at: "640,abc" keeps *has_b true with *b at 0.
    if (*has_b) leading_number(value.substr(comma + 1), b);
    return true;
}

// True only when at least one character follows the prefix and all that follow are digits:
// "window00" from 6 passes, "window" and "window titles" do not.
bool digits_after(const std::string& key, size_t from) {
    if (key.size() <= from) return false;
    for (size_t i = from; i < key.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(key[i]))) return false;
    return true;
}

}  // namespace

std::string panel_line(const PanelConfig& panel, int line) {
    // Line numbers count from 1, and line_starts has one entry more than there are lines, so a
    // number equal to its size is already too high. Out of range looks the same as a blank line to
    // the caller.
    if (line < 1 || static_cast<size_t>(line) >= panel.line_starts.size()) return "";
    std::string s = panel.text.substr(panel.line_starts[line - 1], panel.line_starts[line] - panel.line_starts[line - 1]);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

std::string panel_line_ending(const PanelConfig& panel, int line) {
    if (line < 1 || static_cast<size_t>(line) >= panel.line_starts.size()) return "";
    std::string s = panel.text.substr(panel.line_starts[line - 1], panel.line_starts[line] - panel.line_starts[line - 1]);
    // With nothing but ending characters on the line there is no last other character, and the
    // whole span is the ending.
    size_t end = s.find_last_not_of("\r\n");
    return end == std::string::npos ? s : s.substr(end + 1);
}

// ===========================================================================
// Sections

// A window name of the simulator's (host/window_names.h, the table the
// window buttons' commands read too) in any case, or a number.
int window_ident(const std::string& text) {
    // Names are tried before numbers. In the last step "50" gives 50, "0" gives 0 because the
    // whole field is a number, "12abc" gives 12, and "FOO" leaves v at 0 with a false result and
    // so gives -1.
    std::string t = trim(text);
    for (const WindowName& n : WINDOW_NAMES)
        if (lower(t) == lower(n.name)) return n.ident;
    int v = -1;
    return leading_number(t, &v) || v != 0 ? v : -1;
}

namespace {

// Keys of a window section that only matter to the simulator's screen.
bool display_key(const std::string& key) {
    // Compared as they stand, so the caller passes the key in lower case. A key in this list is
    // skipped without a warning; nothing is stored for it.
    static const char* const keys[] = {"window_size_ratio", "position", "window_pos", "window_size", "sizeable",
                                       "no_luminous", "nomenu", "zorder", "alpha_blend", "child_3d",
                                       "render_3d_window", "type", "hidden", "file_640", "file_800",
                                       "file_1280", "file_1600", "default_panel"};
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// none is the state before the first header; section_kind does not return it. Keys met in that
// state are reported and dropped.
enum class SectionKind { none, titles, window, cockpit, other };

SectionKind section_kind(const std::string& name) {
    std::string s = lower(name);
    if (s == "window titles") return SectionKind::titles;
    // The digits are required, so "Window00" is a window but "Window1a" falls through to other,
    // where gauge lines are reported and not placed.
    if (s.rfind("window", 0) == 0 && digits_after(s, 6)) return SectionKind::window;
    if (s.rfind("vcockpit", 0) == 0 && digits_after(s, 8)) return SectionKind::cockpit;
    return SectionKind::other;  // [Views], [Default View], [Color], ...
}

// Reads one gauge line's value: Module!Gauge, x, y, w, h, parameters.
void read_gauge(const std::string& value, PanelGauge& gauge, const std::string& file, std::vector<std::string>* warnings) {
    const std::string at = where(file, gauge.line);
    std::vector<std::string> fields;
    size_t start = 0;
    // Five fields at most are split; the parameter text is the rest, handed
    // to the gauge unchanged (its own comment characters are its business).
    while (fields.size() < 5) {
        // A fifth comma is what makes a parameter text: "M!G, 1, 2, 3, 4, a,b" gives five fields
        // and the parameters "a,b". With fewer commas the loop stops early and the last field is
        // added below.
        size_t comma = value.find(',', start);
        if (comma == std::string::npos) break;
        fields.push_back(value.substr(start, comma - start));
        start = comma + 1;
    }
    if (fields.size() < 5) {
        fields.push_back(value.substr(start));
    } else {
        gauge.has_parameters = true;
        gauge.parameters = trim(value.substr(start));
    }
    // A ";" in the placement starts a comment: it and the rest of the line are not read.
    for (size_t f = 0; f < fields.size(); ++f) {
        // In "M!G, 10, 20 ; x, 30, 40, p" the third field is cut to " 20 ", the later fields go,
        // and the parameters taken above are dropped again. A ';' after the fifth comma is not in
        // these fields and stays in the parameters.
        size_t semicolon = fields[f].find(';');
        if (semicolon == std::string::npos) continue;
        fields[f].erase(semicolon);
        fields.resize(f + 1);
        gauge.has_parameters = false;
        gauge.parameters.clear();
        break;
    }
    std::string name = trim(fields[0]);
    // Without a '!' the module stays empty, which module_matches refuses, so place_panel draws a
    // placeholder.
    size_t bang = name.find('!');
    if (bang != std::string::npos) {
        gauge.module = trim(name.substr(0, bang));
        gauge.gauge = trim(name.substr(bang + 1));
    } else {
        gauge.gauge = name;
    }
    if (fields.size() < 3 || trim(fields[1]).empty() || trim(fields[2]).empty())
        warnings->push_back(at + name + ": no position given, placed at 0, 0");
    // Field f fills target f - 1, as field 0 is the name. The order here must stay that of the
    // line: x, y, w, h.
    int* targets[4] = {&gauge.x, &gauge.y, &gauge.w, &gauge.h};
    static const char* const what[4] = {"x", "y", "width", "height"};
    for (size_t f = 1; f < fields.size() && f <= 4; ++f) {
        // An empty field keeps the 0 from PanelGauge, which for w and h means not given. That lets
        // a line skip the width and still give a height.
        if (trim(fields[f]).empty()) continue;
        // The target is written even when this is false, so "12px" is placed at 12 and the warning
        // can quote the value used.
        if (!leading_number(fields[f], targets[f - 1]))
            warnings->push_back(at + name + ": " + what[f - 1] + " \"" + trim(fields[f]) + "\" read as " +
                                std::to_string(*targets[f - 1]));
    }
    // Each size is raised to 0 by itself: -10 and 80 become 0 and 80. Later code can then take 0
    // as the one mark for a size not given.
    if (gauge.w < 0 || gauge.h < 0) {
        warnings->push_back(at + name + ": a negative size is not drawn; the gauge's own size is used");
        gauge.w = std::max(gauge.w, 0), gauge.h = std::max(gauge.h, 0);
    }
}

}  // namespace

// Makes one pass over the lines, with section and kind holding where it is, then settles what
// needs the whole file: titles and cockpit sizes. The result is reset first, so text and file must
// not refer to members of out.
bool parse_panel_cfg(const std::string& text, const std::string& file, PanelConfig& out, std::string* error) {
    out = PanelConfig{};
    out.file = file;
    size_t slash = file.find_last_of('/');
    // A name that starts with "(" is not taken as a path and gives no folder. "panels/a/panel.cfg"
    // gives "panels/a".
    if (slash != std::string::npos && file.rfind("(", 0) != 0) out.folder = file.substr(0, slash);
    out.text = text;
    // Must come before the loop, which reads its lines through panel_line and so through these
    // starts.
    out.line_starts = line_starts_of(text);
    if (text.find('\0') != std::string::npos) {
        *error = file + ": not a panel configuration (binary data)";
        return false;
    }
    std::string section;
    SectionKind kind = SectionKind::none;
    bool any_section = false, any_content = false;
    // Holds indexes and not pointers, because out.windows moves its elements as it grows.
    std::map<std::string, int> window_of;  // lower-case section name -> index
    // Neither a section nor a key can contain a line ending, so the "\n" between them keeps two
    // different pairs from giving the same string.
    std::map<std::string, int> key_lines;  // "section\ngaugeNN" -> line, for repeats
    struct Title {
        std::string key, text;
        int line;
    };
    // Kept until all sections are read, since the titles may stand before the windows they name.
    std::vector<Title> titles;
    auto warn = [&](int line, const std::string& why) { out.warnings.push_back(where(file, line) + why); };
    const size_t line_count = out.line_starts.size() - 1;
    for (size_t i = 0; i < line_count; ++i) {
        const int number = static_cast<int>(i + 1);
        std::string line = panel_line(out, number);
        // With the mark left in, a header on the first line would not begin with '[' and its
        // section would be lost.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a UTF-8 mark
        // Cut before the line is split, so "//" ends a gauge's parameter text too.
        // split_gauge_line cuts at the same place and must keep doing so.
        size_t comment = line.find("//");
        if (comment != std::string::npos) line.erase(comment);
        line = trim(line);
        if (line.empty() || line[0] == ';') continue;
        // Set only past the blank and comment lines, so a file of nothing but comments counts as
        // an empty panel and not as an error.
        any_content = true;
        if (line[0] == '[') {
            size_t close = line.find(']');
            if (close == std::string::npos) {
                warn(number, "section header without ']', read as [" + trim(line.substr(1)) + "]");
                close = line.size();
            }
            // close is the position of the ']' or the line's length: "[Window00" has length 9, and
            // eight characters from 1 give "Window00".
            section = trim(line.substr(1, close - 1));
            kind = section_kind(section);
            any_section = true;
            if (kind == SectionKind::window || kind == SectionKind::cockpit) {
                // A repeated header makes no second window. section and kind are already set, so
                // the keys that follow find the first window through window_of.
                auto found = window_of.find(lower(section));
                if (found != window_of.end()) {
                    warn(number, "[" + section + "] again: its keys join the first one's (line " +
                                     std::to_string(out.windows[found->second].line) + ")");
                    continue;
                }
                PanelWindow window;
                window.section = section;
                window.line = number;
                window.virtual_cockpit = kind == SectionKind::cockpit;
                // The index is the size before the push, so this line has to come before it.
                window_of[lower(section)] = static_cast<int>(out.windows.size());
                out.windows.push_back(window);
            }
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            // Published panels wrap long comments onto lines of their own.
            warn(number, "not a key=value line, ignored: " + display_text(line));
            continue;
        }
        std::string key = lower(trim(line.substr(0, eq)));
        std::string value = trim(line.substr(eq + 1));
        // Needs digits, so a bare "gauge" key is treated as any other key of the section.
        const bool gauge_key = key.rfind("gauge", 0) == 0 && digits_after(key, 5);
        if (kind == SectionKind::none) {
            warn(number, "line outside any section, ignored");
            continue;
        }
        if (kind == SectionKind::titles) {
            if (key.rfind("window", 0) == 0 && digits_after(key, 6))
                titles.push_back({key, display_text(value), number});
            else
                warn(number, "not a window title (Window00=...), ignored");
            continue;
        }
        if (kind == SectionKind::other) {
            if (gauge_key) warn(number, "gauge line in [" + section + "], which is not a window: not placed");
            continue;
        }
        // The entry exists: kind is window or cockpit only after a header that added it or found
        // it. The reference holds because no window is added before the next line is read.
        PanelWindow& window = out.windows[window_of[lower(section)]];
        if (gauge_key) {
            PanelGauge gauge;
            // Takes the first header's spelling, also under a repeated header in another case.
            // place_panel compares this name with the window's letter for letter.
            gauge.window = window.section;
            gauge.key = trim(line.substr(0, eq));
            gauge.line = number;
            const std::string repeat = lower(window.section) + "\n" + key;
            // The first line stays recorded, so a third gauge with the same key is also reported
            // against the first.
            if (key_lines.count(repeat))
                warn(number, gauge.key + " given again in [" + window.section + "] (first at line " +
                                 std::to_string(key_lines[repeat]) + "): both are placed");
            else
                key_lines[repeat] = number;
            read_gauge(value, gauge, file, &out.warnings);
            if (!gauge.gauge.empty())
                out.gauges.push_back(gauge);
            else
                warn(number, gauge.key + " names no gauge, ignored");
            continue;
        }
        if (key == "ident" && !window.virtual_cockpit) {
            // A negative result covers unknown names and negative numbers alike; the text is then
            // kept in ident_name.
            window.ident = window_ident(value);
            if (window.ident < 0) {
                window.ident_name = value;
                warn(number, "window ident " + value + ": a name the panel host has no number for; the window"
                             " buttons cannot reach it");
            }
        } else if (key == "visible") {
            // Only the exact text "0" hides the window; an empty value leaves it visible.
            window.visible = trim(value) != "0";
        } else if (key == "size_mm" || key == "pixel_size") {
            int w = 0, h = 0;
            bool has_h = false;
            // Both tests are needed: read_pair refuses text, and the second refuses a width of 0
            // or less, which would read as not given later on.
            if (!read_pair(value, &w, &h, &has_h) || w <= 0) {
                warn(number, key + " \"" + value + "\" is not a size, ignored");
                continue;
            }
            // A size_mm width alone leaves the height at 0 for place_panel to work out from the
            // background. A pixel_size width alone means a square: 512 gives 512 by 512.
            if (key == "size_mm") window.size_mm_w = w, window.size_mm_h = has_h ? h : 0;
            else window.pixel_w = w, window.pixel_h = has_h ? h : w;
        } else if (key == "background_color") {
            int v[3] = {0, 0, 0};
            size_t a = value.find(','), b = a == std::string::npos ? a : value.find(',', a + 1);
            // All three parts must be whole numbers with nothing behind them, unlike sizes:
            // "16,32,48" gives 0x102030, while "16,32,48px" is refused and the old colour stays.
            bool ok = b != std::string::npos && leading_number(value.substr(0, a), &v[0]) &&
                      leading_number(value.substr(a + 1, b - a - 1), &v[1]) && leading_number(value.substr(b + 1), &v[2]);
            if (ok)
                window.background_rgb = (v[0] & 0xFF) << 16 | (v[1] & 0xFF) << 8 | (v[2] & 0xFF);
            else
                warn(number, "background_color \"" + value + "\" is not R,G,B, ignored");
        } else if (key == "file" || key == "file_1024") {
            // The larger picture wins: file_1024 is drawn at the design size.
            if (key == "file_1024" || window.file.empty()) window.file = value;
        } else if (key == "texture" && window.virtual_cockpit) {
            window.texture = value;
        } else if (!display_key(key)) {
            warn(number, "key " + trim(line.substr(0, eq)) + " is not one the panel host knows, ignored");
        }
    }
    if (any_content && !any_section) {  // an empty text is an empty panel
        *error = file + ": not a panel configuration (no [Window00] or other section)";
        return false;
    }
    // Titles name windows by number; the numbers may have gaps (Window05, then Window17).
    for (const Title& t : titles) {
        // The key is matched with its digits as written, so "Window5=" does not name [Window05].
        // Of two titles for one window the later stays.
        auto found = window_of.find(t.key);
        if (found == window_of.end()) {
            warn(t.line, "title \"" + t.text + "\" for " + t.key + ", which has no [" + t.key + "] section");
            continue;
        }
        out.windows[found->second].title = t.text;
    }
    for (PanelWindow& window : out.windows) {
        if (!window.virtual_cockpit) continue;
        // A cockpit section with pixel_size but no size_mm takes the pixels as its design size, so
        // place_panel treats it like any other window.
        if (window.size_mm_w <= 0 && window.pixel_w > 0) window.size_mm_w = window.pixel_w, window.size_mm_h = window.pixel_h;
        if (window.title.empty())
            window.title = "Virtual cockpit " + (window.texture.empty() ? window.section : window.texture);
    }
    return true;
}

// ===========================================================================
// Placing

bool module_matches(const std::string& written, const std::string& module_name) {
    // "Gauges\Korvan_Instr.gau" becomes "korvan_instr" before the comparison. Only the written
    // name loses its folder and ending, so module_name has to be the bare name. An empty name
    // matches nothing.
    std::string name = trim(written);
    size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    std::string l = lower(name);
    if (l.size() > 4 && l.compare(l.size() - 4, 4, ".gau") == 0) l.erase(l.size() - 4);
    return !l.empty() && l == lower(module_name);
}

GaugeHeader* find_gauge_any_case(const Module& module, const std::string& name) {
    // Tried first so that two gauges differing only in case can both be reached; after that the
    // first in the module's order wins.
    if (GaugeHeader* exact = find_gauge(module, name)) return exact;
    for (GaugeHeader* g : module.gauges)
        if (lower(g->name) == lower(name)) return g;
    return nullptr;
}

std::string find_panel_file(const std::string& folder, const std::string& name) {
    std::string relative = trim(name);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    if (relative.empty() || relative[0] == '/') return "";
    // Each part of the path in any letter case, as Windows finds it.
    std::string path = folder.empty() ? "." : folder;
    size_t start = 0;
    // The last part sets start one past the size, which ends the loop; after a trailing '/' one
    // empty part is still read and skipped.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        std::string part = relative.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? relative.size() + 1 : end + 1;
        if (part.empty() || part == ".") continue;
        // Appended without a directory search, since ".." has no letter case to find.
        if (part == "..") {
            path += "/..";
            continue;
        }
        std::string found;
        if (DIR* dir = opendir(path.c_str())) {
            while (dirent* entry = readdir(dir)) {
                // An exact name ends the search. A match in another case is only remembered, as
                // the exact one may still come later in the directory.
                if (entry->d_name == part) {
                    found = part;
                    break;
                }
                if (found.empty() && lower(entry->d_name) == lower(part)) found = entry->d_name;
            }
            closedir(dir);
        }
        // Also reached when the directory cannot be opened, so a missing folder and a missing file
        // both give "".
        if (found.empty()) return "";
        path += "/" + found;
    }
    std::ifstream probe(path, std::ios::binary);
    return probe ? path : "";
}


bool place_panel(Host& host, const PanelConfig& panel, const std::string& module_name, std::string* error,
                 std::vector<std::string>* warnings) {
    if (!host.module) {
        *error = "no module is loaded";
        return false;
    }
    std::vector<std::string> ignored;
    if (!warnings) warnings = &ignored;
    // Backgrounds, sizes and placeholders go into this copy and panel stays as read. It must be
    // filled before the gauge loop, which adds placeholders to it.
    host.windows = panel.windows;
    for (PanelWindow& window : host.windows) {
        if (window.file.empty()) continue;
        window.background = find_panel_file(panel.folder, window.file);
        int bw = 0, bh = 0;
        if (window.background.empty() || !bmp_file_size(window.background, &bw, &bh)) {
            warnings->push_back(where(panel.file, window.line) + "[" + window.section + "] background " +
                                window.file + (window.background.empty() ? " not found beside the panel"
                                                                         : " is not a Windows BMP") +
                                ": drawn without it");
            window.background.clear();
            continue;
        }
        // Without a design size the window is its background's size; a
        // width alone keeps the background's aspect.
        if (window.size_mm_w <= 0) window.size_mm_w = bw, window.size_mm_h = bh;
        else if (window.size_mm_h <= 0) window.size_mm_h = static_cast<int>(std::lround(double(window.size_mm_w) * bh / bw));
    }
    // Runs after the backgrounds, because a picture may have supplied the missing height by then.
    for (PanelWindow& window : host.windows)
        if (window.size_mm_w > 0 && window.size_mm_h <= 0)
            warnings->push_back(where(panel.file, window.line) + "[" + window.section + "] size_mm gives a width" +
                                " only and there is no background to take the height from: the gauges decide it");
    for (const PanelGauge& g : panel.gauges) {
        const std::string name = g.module + "!" + g.gauge;
        if (!module_matches(g.module, module_name)) {
            for (PanelWindow& window : host.windows)
                if (window.section == g.window) window.placeholders.push_back({name, g.x, g.y, g.w, g.h});
            warnings->push_back(where(panel.file, g.line) +
                                (g.module.empty() ? g.gauge + ": no module named (Module!Gauge), drawn as a placeholder"
                                                  : "gauge of module " + g.module + ", drawn as a placeholder"));
            continue;
        }
        GaugeHeader* header = find_gauge_any_case(*host.module, g.gauge);
        if (!header) {
            warnings->push_back(where(panel.file, g.line) + "the module has no gauge named \"" + g.gauge +
                                "\": not placed (panelhost check suggests a name)");
            continue;
        }
        std::string why;
        // Passes the header's own spelling of the name. A null parameter text means none was
        // written; a line that ends right after its fifth comma passes "" instead.
        Instance* placed = place(host, header->name, g.has_parameters ? g.parameters.c_str() : nullptr, &why,
                                 g.window, g.x, g.y, g.w, g.h);
        if (placed)
            placed->line = g.line;
        else
            warnings->push_back(where(panel.file, g.line) + why + ": not placed");
    }
    // Gauges that could not be placed do not change the result; they are found in the warnings.
    return true;
}

}  // namespace ph
