// The panel host: a stand-in for the simulator that loads a gauge module
// through its exported records, places gauges, feeds simulator variables,
// runs frames, dispatches clicks and formats tooltips.
//
// It knows the module only through Linkage, ImportTable and the records of
// host/records.h, as the simulator does.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_api.h"
#include "panelhost/drawing_rules.h"
#include "panelhost/limits.h"
#include "panelhost/os.h"

namespace ph {

// ---------------------------------------------------------------------------
// A loaded module

struct Module {
    LinkageRecord* linkage = nullptr;
    ImportTableRecord* import_table = nullptr;
    void* library = nullptr;  // dlopen / LoadLibrary handle, null when linked in
    std::string path;         // "(linked)" for the module linked into this program
    uint32_t handle = 0x4B490000u;  // what SERVICE_INSTALL hands the gauges: on Windows the module's
                                    // instance handle, where its resources are found
    std::vector<GaugeHeader*> gauges;
};

// Takes the module's records as linked into this program.
bool load_linked(Module& module, LinkageRecord* linkage, ImportTableRecord* import_table, std::string* error);
// Loads a module file and finds its exported records.
bool load_file(Module& module, const std::string& path, std::string* error);
void unload(Module& module);
// The gauge of that exact name, or null.
GaugeHeader* find_gauge(const Module& module, const std::string& name);

// ---------------------------------------------------------------------------
// What the host shows of one element after a frame

// The displayed state follows the simulator's drawing rules
// (panelhost/drawing_rules.h): failure reactions are applied to it, and it
// says how each picture is turned and lit, so that every view of the panel
// (the renderer, the browser page, the report) draws the same thing.
struct ElementState {
    ElementHeader* element = nullptr;  // the instance's own copy
    int depth = 0;                     // 0 for the top-level element
    uint32_t kind = 0;
    uint32_t resource_id = 0;
    bool hidden = false;  // not drawn: ImageFlags 0x40000000, or a failure's FAILURE_NOT_DRAWN
    bool lit = false;     // ImageFlags 0x4000
    Light light = Light::darkened;  // how it shows at night, with the panel lights as they are
    double value = 0;     // the displayed value (needle, icon), or x axis
    double y_value = 0;   // y axis (slider, moving image, sprite)
    double rotation_value = 0;
    double angle = 0;           // needle: the direction it points, degrees clockwise from straight up, [0, 360)
    double turn = 0;            // needle and sprite: the picture's turn on screen, degrees clockwise
    int64_t image = -1;         // icon: the bitmap shown, -1 for none
    double x_offset = 0, y_offset = 0;  // slider: the picture's shift; sprite: value x scale (texture pixels)
    double x_fraction = 0, y_fraction = 0;  // moving image position within its range
    bool has_x = false, has_y = false;      // the axes that have a variable or a callback
    double rotation = 0;                    // sprite: rotation value x scale, degrees (counter-clockwise)
    std::string text;                       // text string contents
    bool text_overflow = false;             // the callback wrote past the character count
    int highlight_first = -1, highlight_last = -1;  // characters highlighted under the host's selection
    std::vector<uint32_t> failure_actions;  // actions of active failures in its list
    uint32_t failure = FAILURE_NONE;        // the reaction in force (failure_reaction)
};

// ---------------------------------------------------------------------------
// A placed gauge: its own copy of the gauge's records

struct Instance {
    std::string name;
    std::string_view host_name;  // the name as the host interned it, for its records
    std::string window;  // the panel window it is placed in
    int line = 0;        // its panel.cfg line, 0 when placed otherwise
    int x = 0, y = 0, w = 0, h = 0;
    bool has_parameters = false;
    std::vector<char> parameters;  // NUL-terminated, the module may rewrite it
    GaugeHeader header{};
    std::vector<std::unique_ptr<uint8_t[]>> element_storage;
    std::vector<std::unique_ptr<ElementHeader*[]>> child_lists;
    std::vector<std::unique_ptr<char[]>> text_buffers;
    std::vector<std::unique_ptr<TooltipArg[]>> tooltip_args;
    std::unique_ptr<MouseArea[]> mouse;
    ElementHeader* top_elements[2] = {nullptr, nullptr};
    std::vector<ElementHeader*> drawing_order;
    std::vector<int> drawing_depth;
    std::vector<std::vector<double>> point_angles;  // per needle: its calibration points' directions
    std::vector<ElementState> state;  // after the last frame
    bool installed = false;
};


// ---------------------------------------------------------------------------
// Records of what the module did

struct KeyEventRecord {
    uint64_t frame;
    double time;
    std::string_view gauge;  // the gauge being called when it was sent, or "" for the host
    uint32_t event;
    uint32_t value;
};

struct ToggleRecord {
    uint64_t frame;
    double time;
    std::string_view gauge;
    uint32_t ident;
};

// Another module's gauge in a window: drawn as a labelled box of its size.
struct PanelPlaceholder {
    std::string name;  // "Module!Gauge" as written
    int x = 0, y = 0, w = 0, h = 0;
};

struct PanelWindow {
    std::string section;  // "Window00", "Vcockpit01"
    std::string title;
    int32_t ident = -1;  // -1: none, or a name the host has no number for (ident_name)
    bool visible = true;
    std::string ident_name;  // as written, when the ident is a name the host has no number for
    bool virtual_cockpit = false;  // a [VcockpitNN] panel texture
    std::string texture;           // its texture name, "$VC01"
    int size_mm_w = 0, size_mm_h = 0;  // design size; 0 when not given
    int pixel_w = 0, pixel_h = 0;      // a virtual cockpit texture's size in pixels
    int background_rgb = -1;           // background_color=R,G,B as 0xRRGGBB, -1 when not given
    std::string file;                  // file_1024= or file= as written: the background bitmap
    std::string background;            // that file as found beside the panel when placed; "" for none
    int line = 0;                      // of its section header
    std::vector<PanelPlaceholder> placeholders;
};

// ---------------------------------------------------------------------------
// The host

struct Host {
    Module* module = nullptr;
    HostApi api{};
    std::map<uint32_t, double> vars;
    std::set<uint32_t> active_failures;
    uint32_t selection = 0;  // the host's selection state (which radio digits are selected), 0 for none
    std::string registration = "N524KA";
    std::string registration_result;  // the text host_calc_code last handed out
    double time = 0;        // simulation time, seconds (variable 604)
    double frame_rate = 18; // frames per simulated second
    uint64_t frame = 0;
    std::vector<std::unique_ptr<Instance>> instances;
    std::vector<KeyEventRecord> key_events;
    std::vector<ToggleRecord> toggles;
    std::vector<PanelWindow> windows;
    // The gauge the host is calling into, for the records above. Names are
    // interned for the host's lifetime, so records outlive their instances.
    std::string_view calling_gauge;
    std::set<std::string, std::less<>> names;
    Os os;  // what the module sees of the machine: windows, sound device
    std::set<uint32_t> vars_read;  // every id the module has read through host_read_var
};

// Marks the gauge the host calls into for the duration of a scope.
struct CallingGauge {
    Host& host;
    std::string_view saved;
    CallingGauge(Host& h, std::string_view name) : host(h), saved(h.calling_gauge) { h.calling_gauge = name; }
    ~CallingGauge() { host.calling_gauge = saved; }
    CallingGauge(const CallingGauge&) = delete;
    CallingGauge& operator=(const CallingGauge&) = delete;
};

// The host's interned copy of a gauge name.
std::string_view intern_name(Host& host, std::string_view name);

// On Windows: the host's own top-level window of class "FS98MAIN", created
// once per process, which the module looks up to play its sounds.
void create_host_window();

// Fills the module's ImportTable with this host's table. One host at a time.
void attach(Host& host, Module& module);
void detach(Host& host);

// Places a gauge by exact name with an optional parameter text and installs
// it (service 2). Returns null and says why when the name is unknown.
Instance* place(Host& host, const std::string& name, const char* parameters, std::string* error,
                const std::string& window = "", int x = 0, int y = 0, int w = 0, int h = 0);
// Sends service 14 to every placed gauge.
void setup(Host& host);
// Service 12, and service 2 again.
void kill(Host& host, Instance& instance);
void reinstall(Host& host, Instance& instance);
void remove_all(Host& host);
// Sends any service to a gauge, as the host would.
void send_service(Host& host, Instance& instance, int32_t service, uint32_t extra);

// One frame: advances the clock, service 6 to every gauge, then every
// element evaluated in drawing order.
void run_frame(Host& host);
// Evaluates one gauge's elements without advancing the clock.
void evaluate(Host& host, Instance& instance);

// The needle angle the host draws for a value, degrees clockwise from up.
double needle_angle(const Needle& needle, double value);

// Variables. Integer-typed ids are delivered as 32-bit integers.
void set_var(Host& host, uint32_t id, double value);
double get_var(const Host& host, uint32_t id);
bool is_integer_var(uint32_t id);
// What host_read_var hands the module for this id.
SimValue deliver_var(const Host& host, uint32_t id);

// Mouse. Points are in the gauge's background pixels.
enum class Button { left, right, drag };
uint32_t button_flags(Button button);
struct ClickResult {
    bool hit = false;
    const MouseArea* area = nullptr;
    int cursor = -1;
};
ClickResult click(Host& host, Instance& instance, int x, int y, Button button);
// A mouse event with any flags: the first click area at the point that
// accepts one of them is hit, and its handler receives the flags unchanged.
ClickResult click_flags(Host& host, Instance& instance, int x, int y, uint32_t flags);
// Every click area of the gauge with its box in gauge pixels; whole is set
// for an area that covers the whole gauge (its box is then 0, 0, 0, 0).
struct ClickAreaInfo {
    const MouseArea* area;
    int x, y, w, h;
    bool whole;
};
std::vector<ClickAreaInfo> click_areas(const Instance& instance);
// The innermost tooltip at a point, formatted; empty when there is none.
std::string tooltip_at(Host& host, Instance& instance, int x, int y);
// Every tooltip of the gauge, formatted, with the box of its group.
struct TooltipInfo {
    int x, y, w, h;  // box in gauge pixels; w = h = 0 for the whole gauge
    std::string text;
};
std::vector<TooltipInfo> all_tooltips(Host& host, Instance& instance);

// Windows-1252 text (the module's texts) as UTF-8.
std::string cp1252_to_utf8(const std::string& text);

// The extent of the gauge's drawing in its own pixels: the largest position,
// calibration point and mouse box its records name.
void gauge_extent(const Instance& instance, int* width, int* height);

// Formats a tooltip text with Windows message inserts (%1!s!, %1!d!, %1!1.2f!).
std::string format_tooltip(const MouseArea& tooltip);
// The host's own text for a host tooltip or help id, with its live value.
std::string host_tooltip_text(const Host& host, uint32_t id);
// The same text without its live value.
std::string host_tooltip_label(uint32_t id);

// Sends a key event as the host itself (a click area with a key event id).
void host_send_key_event(Host& host, uint32_t event, uint32_t value);

// The simulator model: what key events do to the variables.
struct ModelEntry {
    uint32_t event;
    const char* name;
    const char* effect;  // for the documentation
    void (*apply)(Host& host, const ModelEntry& entry, uint32_t value);
    uint32_t var = 0;
    double amount = 0;
    double low = -1e300, high = 1e300;
};
const std::vector<ModelEntry>& model_entries();
void apply_model(Host& host, uint32_t event, uint32_t value);

// Initial variable values: an aircraft ready on the runway.
void load_default_vars(Host& host);

// Lists the current instance with that name (first match), or null.
Instance* find_instance(Host& host, const std::string& name, int occurrence = 0);

}  // namespace ph
