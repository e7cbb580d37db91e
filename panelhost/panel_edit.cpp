// Edits of panel.cfg's text that change only the lines they concern.
#include "panelhost/panel_edit.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "panelhost/text.h"

namespace ph {

namespace {

// The file as lines, each with its own ending, joined back byte for byte.
struct Lines {
    // Two lists kept at equal length: index i of both is line i + 1 of the file. An insert or
    // erase in one must be made in the other.
    std::vector<std::string> text, ending;
};

Lines lines_of(const PanelConfig& panel) {
    Lines out;
    // Runs to the size less one, because the last entry of line_starts is the text's end and not a
    // line.
    for (size_t n = 1; n < panel.line_starts.size(); ++n) {
        out.text.push_back(panel_line(panel, static_cast<int>(n)));
        out.ending.push_back(panel_line_ending(panel, static_cast<int>(n)));
    }
    return out;
}

std::string joined(const Lines& lines) {
    std::string out;
    for (size_t i = 0; i < lines.text.size(); ++i) out += lines.text[i] + lines.ending[i];
    return out;
}

// The ending new lines get: the file's first, or LF in a file of one line.
std::string usual_ending(const Lines& lines) {
    // Lines without an ending are passed over; only the last line of a file can be one.
    for (const std::string& e : lines.ending)
        if (!e.empty()) return e;
    return "\n";
}

// Inserts a line after line `after` (0: at the top), giving the line before
// it an ending if it was the last line without one.
void insert_after(Lines& lines, size_t after, const std::string& text) {
    // `after` is at most the number of lines. Without the ending given to the line before, the new
    // text would run on from it. The new line has an ending of its own, and the numbers of the
    // lines behind it go up by one.
    const std::string ending = usual_ending(lines);
    if (after > 0 && lines.ending[after - 1].empty()) lines.ending[after - 1] = ending;
    lines.text.insert(lines.text.begin() + static_cast<long>(after), text);
    lines.ending.insert(lines.ending.begin() + static_cast<long>(after), ending);
}

// A gauge line cut into the parts an edit rewrites and the parts it keeps:
// "gauge03=" | name, x, y, w, h | ,parameters | // comment.
struct GaugeLine {
    std::string head;                 // through the '='
    std::vector<std::string> fields;  // as written between the commas, blanks kept
    bool has_parameters = false;
    std::string parameters;           // after the fifth comma, as written
    std::string tail;                 // a comment and what follows it
};

// Follows read_gauge's rules for commas, ';' and "//", but keeps the blanks, so that joined()
// gives back an unedited line exactly. Change the two together, or an edit would rewrite other
// parts than the reader reads. The line must have a '=', which a line found by gauge_at has.
GaugeLine split_gauge_line(const std::string& line) {
    GaugeLine g;
    const size_t eq = line.find('=');
    g.head = line.substr(0, eq + 1);
    std::string value = line.substr(eq + 1);
    const size_t comment = value.find("//");
    if (comment != std::string::npos) g.tail = value.substr(comment), value.erase(comment);
    size_t start = 0;
    while (g.fields.size() < 5) {
        const size_t comma = value.find(',', start);
        if (comma == std::string::npos) break;
        g.fields.push_back(value.substr(start, comma - start));
        start = comma + 1;
    }
    // Fewer than five means that the commas ran out and the rest is the last field, so there is at
    // least one field in every case.
    if (g.fields.size() < 5) {
        g.fields.push_back(value.substr(start));
    } else {
        g.has_parameters = true;
        g.parameters = value.substr(start);
    }
    // A ';' in the placement ends what is read: it and the rest are kept as they are.
    for (size_t f = 0; f < g.fields.size(); ++f) {
        const size_t semicolon = g.fields[f].find(';');
        if (semicolon == std::string::npos) continue;
        // "M!G, 10, 20 ; old, 5 // n" keeps the fields "M!G", " 10" and " 20 ", and its tail
        // becomes "; old, 5 // n". The commas are put back because the split removed them.
        std::string rest = g.fields[f].substr(semicolon);
        for (size_t k = f + 1; k < g.fields.size(); ++k) rest += "," + g.fields[k];
        if (g.has_parameters) rest += "," + g.parameters;
        // The ';' part stood before the "//" comment on the line, so it goes in front of the tail
        // already there.
        g.tail = rest + g.tail;
        g.fields[f].erase(semicolon);
        g.fields.resize(f + 1);
        g.has_parameters = false;
        g.parameters.clear();
        break;
    }
    return g;
}

std::string joined(const GaugeLine& g) {
    std::string out = g.head;
    // The comma goes before each field but the first, so empty fields keep their place in the
    // count.
    for (size_t f = 0; f < g.fields.size(); ++f) out += (f ? "," : "") + g.fields[f];
    if (g.has_parameters) out += "," + g.parameters;
    return out + g.tail;
}

size_t trailing_blanks(const std::string& s) {
    size_t n = 0;
    while (n < s.size() && (s[s.size() - 1 - n] == ' ' || s[s.size() - 1 - n] == '\t')) ++n;
    return n;
}

// A field's number replaced, the blanks around it kept.
void set_field(std::string& field, const std::string& value) {
    // Everything between the outer blanks is replaced: "  10px " set to 25 becomes "  25 ". A
    // field of blanks alone becomes one blank and the value.
    const size_t lead = field.find_first_not_of(" \t");
    if (lead == std::string::npos) {
        field = " " + value;
        return;
    }
    const size_t trail = trailing_blanks(field);
    field = field.substr(0, lead) + value + field.substr(field.size() - trail);
}

// Fields up to `count`, new ones written ", N" before the old last field's trailing blanks.
void grow_fields(GaugeLine& g, size_t count) {
    if (g.fields.size() >= count) return;
    std::string& last = g.fields.back();
    // A copy, taken and cut off before the loop below: adding fields can move the strings, after
    // which `last` must not be used.
    const std::string blanks = last.substr(last.size() - trailing_blanks(last));
    last.erase(last.size() - blanks.size());
    while (g.fields.size() < count) g.fields.push_back(" ");
    g.fields.back() += blanks;
}

// The last field dropped, its trailing blanks left before what follows.
void drop_last_field(GaugeLine& g) {
    const std::string& last = g.fields.back();
    // Copied before the field is dropped, since `last` refers to that field. Needs at least two
    // fields, as the one before takes the blanks.
    const std::string blanks = last.substr(last.size() - trailing_blanks(last));
    g.fields.pop_back();
    g.fields.back() += blanks;
}

// Finds a gauge by its line in the text that panel was parsed from. After an edit that adds or
// removes lines the numbers no longer fit, and the new text has to be parsed first. A hit also
// means that the line exists and has a key and a '='.
const PanelGauge* gauge_at(const PanelConfig& panel, int line, std::string* error) {
    for (const PanelGauge& g : panel.gauges)
        if (g.line == line) return &g;
    *error = "line " + std::to_string(line) + " places no gauge";
    return nullptr;
}

// A section's lines: from its header to the line before the next header.
bool section_lines(const Lines& lines, const std::string& section, size_t* first, size_t* last) {
    *first = lines.text.size();
    // *first and *last count from 0 and include both ends. *first at the line count means not
    // found yet, so the header test below applies only to headers after the section's own. If a
    // section is repeated, only its first block is given.
    for (size_t i = 0; i < lines.text.size(); ++i) {
        std::string t = trim(lines.text[i]);
        // Taken off this copy only; the line itself keeps the mark when the file is joined again.
        if (i == 0 && t.rfind("\xEF\xBB\xBF", 0) == 0) t.erase(0, 3);
        if (t.empty() || t[0] != '[') continue;
        const size_t close = t.find(']');
        const std::string name = trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
        if (*first < lines.text.size()) {
            *last = i - 1;
            return true;
        }
        if (lower(name) == lower(section)) *first = i;
    }
    if (*first == lines.text.size()) return false;
    *last = lines.text.size() - 1;
    return true;
}

// The number of a gauge key ("gauge07" is 7) and its digits' count.
int gauge_number(const std::string& key, size_t* digits) {
    *digits = key.size() > 5 ? key.size() - 5 : 2;
    // Skips the five letters of "gauge". A key without digits counts as number 0 with two digits.
    return key.size() > 5 ? std::atoi(key.c_str() + 5) : 0;
}

// Pads with zeros but does not shorten: 9 with two digits gives "gauge09", 100 gives "gauge100".
std::string numbered(const std::string& word, int number, size_t digits) {
    std::string n = std::to_string(number);
    while (n.size() < digits) n = "0" + n;
    return word + n;
}

}  // namespace

// Here w and h of 0 or less mean not given. A width already on the line then stays, while a height
// is taken out. *text is written only on success.
bool edit_place_gauge(const PanelConfig& panel, int line, int x, int y, int w, int h, std::string* text,
                      std::string* error) {
    if (!gauge_at(panel, line, error)) return false;
    Lines lines = lines_of(panel);
    GaugeLine g = split_gauge_line(lines.text[line - 1]);
    grow_fields(g, 3);
    set_field(g.fields[1], std::to_string(x));
    set_field(g.fields[2], std::to_string(y));
    // The height is the fifth field, so a height alone needs a width field before it: "M!G, 1, 2"
    // with h 80 becomes "M!G, 1, 2, , 80", and the reader takes the empty width as not given.
    if (w > 0 || h > 0 || g.has_parameters) {
        grow_fields(g, 4);
        if (w > 0) set_field(g.fields[3], std::to_string(w));
    }
    if (h > 0) {
        grow_fields(g, 5);
        // Dropping the field from "M!G, 10, 20, 50, 80" leaves "M!G, 10, 20, 50". With parameters
        // behind it that would move them up into the height's place, so there it is only emptied.
        set_field(g.fields[4], std::to_string(h));
    } else if (g.fields.size() == 5) {
        // The height follows the aspect: an empty field where a parameter text follows.
        if (g.has_parameters) g.fields[4] = " ";
        else drop_last_field(g);
    }
    lines.text[line - 1] = joined(g);
    *text = joined(lines);
    return true;
}

bool edit_gauge_parameters(const PanelConfig& panel, int line, const std::string& parameters, std::string* text,
                           std::string* error) {
    if (!gauge_at(panel, line, error)) return false;
    // Checked before trimming, so a line break at the very end is refused as well.
    if (parameters.find_first_of("\r\n") != std::string::npos) {
        *error = "a parameter text is one line";
        return false;
    }
    Lines lines = lines_of(panel);
    GaugeLine g = split_gauge_line(lines.text[line - 1]);
    const std::string wanted = trim(parameters);
    if (wanted.empty()) {
        if (g.has_parameters) {
            // The blanks before a comment move to the last field: "4, abc // n" becomes "4 // n".
            // The size fields stay as they are, even empty ones.
            const std::string blanks = g.parameters.substr(g.parameters.size() - trailing_blanks(g.parameters));
            g.has_parameters = false;
            g.parameters.clear();
            g.fields.back() += blanks;
        }
    } else {
        // Parameters count only after the fifth comma, so missing fields are filled with blanks:
        // "M!G, 10, 20" with "abc" becomes "M!G, 10, 20, , , abc".
        if (!g.has_parameters) {
            std::string& last = g.fields.back();
            const std::string blanks = last.substr(last.size() - trailing_blanks(last));
            last.erase(last.size() - blanks.size());
            while (g.fields.size() < 5) g.fields.push_back(" ");
            g.has_parameters = true;
            g.parameters = " " + wanted + blanks;
        } else {
            set_field(g.parameters, wanted);
        }
    }
    lines.text[line - 1] = joined(g);
    *text = joined(lines);
    return true;
}

// Removes the line and moves the higher numbers of the same window down by one, so that the
// deletion leaves no gap: without gauge01, gauge02 becomes gauge01.
bool edit_delete_gauge(const PanelConfig& panel, int line, std::string* text, std::string* error) {
    const PanelGauge* gone = gauge_at(panel, line, error);
    if (!gone) return false;
    Lines lines = lines_of(panel);
    size_t digits = 2;
    const int number = gauge_number(lower(gone->key), &digits);
    // Comes before the line is erased, as each g.line still counts the old lines.
    for (const PanelGauge& g : panel.gauges) {
        size_t d = 2;
        const int n = gauge_number(lower(g.key), &d);
        // Lower numbers stay, and so does another gauge with the deleted one's number.
        if (g.window != gone->window || n <= number) continue;
        std::string& t = lines.text[g.line - 1];
        const size_t at = t.find(g.key);
        // Only the digits change: the word keeps its letter case and the number its width, so
        // "Gauge10" becomes "Gauge09".
        if (at != std::string::npos) t.replace(at, g.key.size(), numbered(g.key.substr(0, 5), n - 1, d));
    }
    // A last line without an ending takes the ending of the line before it away.
    if (line == static_cast<int>(lines.text.size()) && line > 1 && lines.ending[line - 1].empty())
        lines.ending[line - 2].clear();
    // `line` counts from 1, so line - 1 is its index in both lists.
    lines.text.erase(lines.text.begin() + line - 1);
    lines.ending.erase(lines.ending.begin() + line - 1);
    *text = joined(lines);
    return true;
}

bool edit_add_gauge(const PanelConfig& panel, const std::string& section, const std::string& name, int x, int y, int w,
                    std::string* text, int* line, std::string* error) {
    Lines lines = lines_of(panel);
    size_t first = 0, last = 0;
    if (!section_lines(lines, section, &first, &last)) {
        *error = "no section [" + section + "]";
        return false;
    }
    // A comma in the name would push the position one field to the right, and without a '!' the
    // reader would find no module.
    if (name.find_first_of(",\r\n") != std::string::npos || name.find('!') == std::string::npos) {
        *error = "a gauge is named Module!Gauge";
        return false;
    }
    int next = 0;
    size_t digits = 2;
    for (const PanelGauge& g : panel.gauges) {
        if (lower(g.window) != lower(section)) continue;
        size_t d = 2;
        // One above the highest number in the window, 0 when it has no gauges; gaps lower down are
        // not filled.
        next = std::max(next, gauge_number(lower(g.key), &d) + 1);
    }
    while (last > first && trim(lines.text[last]).empty()) --last;  // before the blank lines that end it
    // Without a width the line ends after y, and the gauge reads back with w and h at 0.
    std::string added = numbered("gauge", next, digits) + "=" + name + ", " + std::to_string(x) + ", " +
                        std::to_string(y) + (w > 0 ? ", " + std::to_string(w) : "");
    insert_after(lines, last + 1, added);
    *line = static_cast<int>(last) + 2;
    *text = joined(lines);
    return true;
}

bool edit_rename_window(const PanelConfig& panel, const std::string& section, const std::string& title,
                        std::string* text, std::string* error) {
    // The window must be in the parsed panel, not just in the text, which is why edit_add_window
    // parses its text again before it calls this.
    const auto window = std::find_if(panel.windows.begin(), panel.windows.end(),
                                     [&](const PanelWindow& w) { return lower(w.section) == lower(section); });
    if (window == panel.windows.end() || window->virtual_cockpit) {
        *error = window == panel.windows.end() ? "no window [" + section + "]"
                                               : "a virtual cockpit texture has no title to rename";
        return false;
    }
    if (title.find_first_of("\r\n") != std::string::npos || trim(title).empty()) {
        *error = "a title is one line of text";
        return false;
    }
    Lines lines = lines_of(panel);
    size_t first = 0, last = 0;
    if (section_lines(lines, "Window Titles", &first, &last)) {
        // Starts after the header. The first line whose key is this section, in any letter case,
        // is rewritten up to its comment, and the rest of the file stays.
        for (size_t i = first + 1; i <= last; ++i) {
            const std::string& t = lines.text[i];
            const size_t eq = t.find('=');
            if (eq == std::string::npos || lower(trim(t.substr(0, eq))) != lower(section)) continue;
            const size_t comment = t.find("//", eq);
            lines.text[i] = t.substr(0, eq + 1) + trim(title) + (comment == std::string::npos ? "" : " " + t.substr(comment));
            *text = joined(lines);
            return true;
        }
        while (last > first && trim(lines.text[last]).empty()) --last;
        // No title for this window yet: the new one joins the end of the titles, before any blank
        // lines that close the section.
        insert_after(lines, last + 1, section + "=" + trim(title));
    } else {
        // No titles yet: the section goes before the first window.
        size_t top = 0;
        while (top < lines.text.size() && trim(lines.text[top]).rfind('[', 0) != 0) ++top;
        insert_after(lines, top, "[Window Titles]");
        insert_after(lines, top + 1, section + "=" + trim(title));
        insert_after(lines, top + 2, "");
    }
    *text = joined(lines);
    return true;
}

// Works in two steps: the new section is added to the end of the text, then that text is parsed
// and edit_rename_window writes the title into it. A blank title is refused only there; *text is
// then untouched, but *section is already set.
bool edit_add_window(const PanelConfig& panel, const std::string& title, int w, int h, std::string* text,
                     std::string* section, std::string* error) {
    std::set<std::string> used;
    std::set<int> idents;
    // Names go in as lower case, the form in which the search below asks for them.
    for (const PanelWindow& window : panel.windows) used.insert(lower(window.section)), idents.insert(window.ident);
    int number = 0;
    while (number < 64 && used.count(numbered("window", number, 2))) ++number;
    if (number == 64) {
        *error = "the panel has all 64 windows";
        return false;
    }
    // The number follows the section's, so Window07 gets 1007, or the next one free if another
    // window has it.
    int ident = 1000 + number;  // a number the window buttons reach as tNNNN
    while (idents.count(ident)) ++ident;
    *section = numbered("Window", number, 2);
    Lines lines = lines_of(panel);
    const size_t end = lines.text.size();
    // Each insert goes right behind the one before, so the numbers must rise by one with every
    // line. The first leaves a blank line after the old text and ends its last line if needed.
    insert_after(lines, end, "");
    insert_after(lines, end + 1, "[" + *section + "]");
    // At least 1 each way: the reader ignores a width of 0, and a height of 0 would read as not
    // given.
    insert_after(lines, end + 2, "size_mm=" + std::to_string(std::max(w, 1)) + "," + std::to_string(std::max(h, 1)));
    insert_after(lines, end + 3, "visible=1");
    insert_after(lines, end + 4, "ident=" + std::to_string(ident));
    PanelConfig with_window;
    std::string why;
    if (!parse_panel_cfg(joined(lines), panel.file, with_window, &why)) {
        *error = why;
        return false;
    }
    // parse_panel_cfg works the folder out from the file's name, which need not be the folder that
    // the caller's panel holds.
    with_window.folder = panel.folder;
    return edit_rename_window(with_window, *section, title, text, error);
}

}  // namespace ph
