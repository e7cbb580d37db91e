// Module loading, the host's function table, placing gauges and frames.
#include <cmath>
#include <cstring>

#include "host/convert.h"
#include "panelhost/mouse_list.h"
#include "panelhost/panelhost.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace ph {

// ===========================================================================
// Loading

static bool check_linkage(Module& module, std::string* error) {
    // The tag and version are checked before the gauge list is touched, because the layout of
    // everything after them depends on both matching. On failure error names the module path and
    // the value found.
    LinkageRecord* linkage = module.linkage;
    if (!linkage || !module.import_table) {
        *error = module.path + ": the module exports no Linkage or no ImportTable";
        return false;
    }
    if (linkage->tag != LINKAGE_TAG) {
        *error = module.path + ": linkage tag is " + std::to_string(linkage->tag) + ", expected 19 (0x13)";
        return false;
    }
    if (linkage->version != LINKAGE_VERSION) {
        *error = module.path + ": module version word is " + std::to_string(linkage->version) +
                 ", expected 2304 (0x900)";
        return false;
    }
    // Starting from an empty list keeps a second check of the same module from listing its gauges
    // twice.
    module.gauges.clear();
    for (int i = 0; i <= GAUGE_COUNT; ++i) {
        GaugeHeader* gauge = linkage->gauges[i];
        // A null entry is the end marker and the only way to succeed. A null in the first slot
        // therefore passes too, with an empty gauge list.
        if (!gauge) return true;
        // Refusing a gauge without a name here lets find_gauge() compare names without a null
        // test.
        if (gauge->version != GAUGE_HEADER_VERSION || !gauge->name) {
            *error = module.path + ": gauge " + std::to_string(i) + " has no valid header";
            return false;
        }
        module.gauges.push_back(gauge);
    }
    // A list with no end marker within the record: take what was read.
    *error = module.path + ": the gauge list has no end marker";
    return false;
}

// For a module built into this program. The library field stays unset, so unload() frees nothing
// and skips module_deinit, and module_init is not called on this path either.
bool load_linked(Module& module, LinkageRecord* linkage, ImportTableRecord* import_table, std::string* error) {
    module = Module{};
    module.linkage = linkage;
    module.import_table = import_table;
    module.path = "(linked)";
#if defined(_WIN32)
    // Linked in, the module's resources are this program's.
    module.handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetModuleHandleA(nullptr)));
#endif
    return check_linkage(module, error);
}

// Loads the library, looks up its two exported records by name, then validates them. On failure
// the module is left reset; error keeps the path because the text is built before unload() wipes
// it.
bool load_file(Module& module, const std::string& path, std::string* error) {
    module = Module{};
    module.path = path;
#if defined(_WIN32)
    HMODULE library = LoadLibraryA(path.c_str());
    if (!library) {
        *error = path + ": cannot load the module (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    // Stored before the exports are checked, so that the unload() on the failure path below has a
    // library to release.
    module.library = reinterpret_cast<void*>(library);
    module.handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(library));
    module.linkage = reinterpret_cast<LinkageRecord*>(GetProcAddress(library, "Linkage"));
    module.import_table = reinterpret_cast<ImportTableRecord*>(GetProcAddress(library, "ImportTable"));
#else
    // RTLD_NOW makes an unresolved symbol fail here, with a message, instead of at the first call
    // into the module. RTLD_LOCAL keeps one module's symbols from satisfying references in
    // libraries loaded later.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror() can return null, and adding a null char pointer to a string is undefined,
        // hence the fallback text.
        const char* why = dlerror();
        *error = path + ": cannot load the module: " + (why ? why : "unknown error");
        return false;
    }
    module.library = library;
    module.linkage = static_cast<LinkageRecord*>(dlsym(library, "Linkage"));
    module.import_table = static_cast<ImportTableRecord*>(dlsym(library, "ImportTable"));
#endif
    if (!check_linkage(module, error)) {
        unload(module);
        return false;
    }
    // Runs only once the records have passed their checks. The host's function table is not in
    // place yet: attach() fills it in later and needs a loaded module to do so.
    if (module.linkage->module_init) module.linkage->module_init();
    return true;
}

// The module's own shutdown must run before the library is released, since its code lives there.
// The linkage, import table and gauge pointers all lead into that library, so the whole record is
// reset afterwards. Host instances hold such pointers too, so detach() belongs before this call.
void unload(Module& module) {
    if (module.library) {
        if (module.linkage && module.linkage->module_deinit && !module.gauges.empty())
            module.linkage->module_deinit();
#if defined(_WIN32)
        FreeLibrary(reinterpret_cast<HMODULE>(module.library));
#else
        dlclose(module.library);
#endif
    }
    module = Module{};
}

// Exact, case-sensitive match; with duplicate names the first in the module's list wins. The
// pointer leads to the module's own record, which place() copies and does not hand out.
GaugeHeader* find_gauge(const Module& module, const std::string& name) {
    for (GaugeHeader* gauge : module.gauges)
        if (name == gauge->name) return gauge;
    return nullptr;
}

// ===========================================================================
// The host's function table

static Host* current_host = nullptr;

// The functions in this table receive no host argument, so they work on current_host, which
// attach() sets and detach() clears. Without one they return and leave the caller's data
// untouched. Each id read is also recorded in vars_read, even if no value was ever set for it.
static void KI_CALL api_read_var(SimVar* var) {
    if (!current_host || !var) return;
    current_host->vars_read.insert(var->id);
    var->value = deliver_var(*current_host, var->id);
}

// The event is logged before the model reacts to it, so if the reaction logs anything of its own,
// this entry still comes first. The entry carries the gauge whose callback is running, as set by
// CallingGauge.
static void KI_CALL api_key_event(uint32_t event, uint32_t value) {
    if (!current_host) return;
    Host& host = *current_host;
    host.key_events.push_back({host.frame, host.time, host.calling_gauge, event, value});
    apply_model(host, event, value);
}

// The request is logged even when no window has this ident, and every window that shares the ident
// flips. The ident arrives unsigned but windows store it signed, so 0xFFFFFFFF matches a window
// whose ident is -1.
static void KI_CALL api_toggle_window(uint32_t ident) {
    if (!current_host) return;
    Host& host = *current_host;
    host.toggles.push_back({host.frame, host.time, host.calling_gauge, ident});
    for (PanelWindow& window : host.windows)
        if (window.ident == static_cast<int32_t>(ident)) window.visible = !window.visible;
}

static void KI_CALL api_calc_code(const char* expression, double* number, int32_t* integer, const char** text) {
    if (!current_host || !expression) return;
    Host& host = *current_host;
    // Expressions are not parsed: only this exact spelling is answered, with the host's
    // registration. Each output pointer is optional and is tested before it is written, and the
    // numeric outputs are set to 0.
    if (std::strcmp(expression, "(A:ATC ID,string)") == 0) {
        // The module keeps the text pointer until its next call, which may
        // come from the next host when hosts follow one another in one
        // process: the text outlives every host.
        static std::string result;
        host.registration_result = host.registration;
        result = host.registration;
        if (text) *text = result.c_str();
        if (number) *number = 0;
        if (integer) *integer = 0;
        return;
    }
    // Expressions this host does not know evaluate to nothing.
    static const char empty[] = "";
    if (text) *text = empty;
    if (number) *number = 0;
    if (integer) *integer = 0;
}

// The static handle makes this a once-per-process step however many hosts attach; if creation
// fails the handle stays null and the next attach tries again. The style lacks WS_VISIBLE, so the
// window exists without being shown. On other platforms the function does nothing.
void create_host_window() {
#if defined(_WIN32)
    static HWND window = nullptr;
    if (window) return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "FS98MAIN";
    RegisterClassA(&wc);
    window = CreateWindowExA(0, "FS98MAIN", "Korvan_Instr panel host", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                             nullptr, wc.hInstance, nullptr);
#endif
}

// Needs a module that passed its load checks, because import_table is used without a null test.
// Host and module are linked by plain pointers, and the module is given the address of host.api,
// so both must stay where they are until detach(). The api table is filled in before its address
// is published.
void attach(Host& host, Module& module) {
    create_host_window();
    host.module = &module;
    host.api = HostApi{};
    host.api.read_var = api_read_var;
    host.api.key_event = api_key_event;
    host.api.toggle_window = api_toggle_window;
    host.api.calc_code = api_calc_code;
    current_host = &host;
    os_attach(&host);
    module.import_table->entries[0].table = &host.api;
    // Room for the key events of a long run, so frames do not reallocate the log.
    host.key_events.reserve(1 << 16);
}

// Instances go first, because their kill callbacks may still call the host through the function
// table. Only after that is the table pointer taken back from the module.
void detach(Host& host) {
    remove_all(host);
    if (host.module && host.module->import_table) host.module->import_table->entries[0].table = nullptr;
    // The pointer is cleared only by the host that currently owns it, so detaching an earlier host
    // does not clear it for one attached later.
    if (current_host == &host) {
        current_host = nullptr;
        os_attach(nullptr);
    }
    host.module = nullptr;
}

// Takes the same path as api_key_event(), log first and model second, but for an event that no
// gauge sent. It works on the host passed in, so that host need not be the current one.
void host_send_key_event(Host& host, uint32_t event, uint32_t value) {
    CallingGauge calling(host, "");
    host.key_events.push_back({host.frame, host.time, "", event, value});
    apply_model(host, event, value);
}

// Each distinct name is stored once: asking again for an equal name finds the existing entry and
// returns a view of that one. The view is usable for as long as the entry stays in host.names.
std::string_view intern_name(Host& host, std::string_view name) {
    auto found = host.names.find(name);
    if (found == host.names.end()) found = host.names.emplace(name).first;
    return *found;
}

// ===========================================================================
// Variables

void set_var(Host& host, uint32_t id, double value) { host.vars[id] = value; }

// A variable that was never set reads as 0, and looking it up does not create it, which is why
// this uses find() on a const host and not the index operator.
double get_var(const Host& host, uint32_t id) {
    auto it = host.vars.find(id);
    return it == host.vars.end() ? 0.0 : it->second;
}

// Variables are stored as doubles, but a module receives integer variables in the i32 member. The
// reader has to know from the id which member is the valid one.
SimValue deliver_var(const Host& host, uint32_t id) {
    SimValue value{};
    double stored = get_var(host, id);
    if (is_integer_var(id))
        value.i32 = to_i32(stored);
    else
        value.f64 = stored;
    return value;
}

// ===========================================================================
// Placing a gauge: a deep copy of its records per instance

static uint32_t point_angles(const Needle& needle, double* angles);

// Zero means an unknown kind. copy_element() relies on that to refuse the element before copying,
// since without a size it can't tell how many bytes the record has.
static size_t element_size(uint32_t kind) {
    switch (kind) {
        case ELEMENT_STATIC_IMAGE: return sizeof(StaticImage);
        case ELEMENT_NEEDLE: return sizeof(Needle);
        case ELEMENT_TEXT_STRING: return sizeof(TextString);
        case ELEMENT_SLIDER: return sizeof(Slider);
        case ELEMENT_ICON: return sizeof(Icon);
        case ELEMENT_MOVING_IMAGE: return sizeof(MovingImage);
        case ELEMENT_SPRITE: return sizeof(Sprite);
    }
    return 0;
}

// Copies an element and then, recursively, its children, so parents come before their children in
// drawing_order. A root with children A and C, where A has a child B, gives root, A, B, C with
// depths 0, 1, 2, 1. A failure part way leaves the instance half filled; place() then discards it
// whole.
static bool copy_element(Instance& instance, const ElementHeader* source, int depth, ElementHeader** out,
                         std::string* error) {
    size_t size = element_size(source->kind);
    if (size == 0) {
        *error = instance.name + ": element of unknown kind " + std::to_string(source->kind);
        return false;
    }
    // The root is at depth 0, so a depth equal to the maximum is still accepted. Without this
    // limit, a child list that leads back to an ancestor would recurse until the stack ran out.
    if (depth > ELEMENT_DEPTH_MAX) {
        *error = instance.name + ": element tree deeper than " + std::to_string(ELEMENT_DEPTH_MAX) +
                 " levels (a cycle?)";
        return false;
    }
    if (source->kind == ELEMENT_NEEDLE) {
        const Needle* needle = reinterpret_cast<const Needle*>(source);
        if (needle->table && needle->table_count > CALIBRATION_POINTS_MAX) {
            *error = instance.name + ": a needle's calibration table has " + std::to_string(needle->table_count) +
                     " points, more than the " + std::to_string(CALIBRATION_POINTS_MAX) + " the host reads";
            return false;
        }
    }
    // The bytes belong to the instance, and growing element_storage moves only the owning
    // pointers, so addresses already handed out remain good. The copy is shallow: failure lists,
    // calibration tables and highlight ranges still point into the module, which must stay loaded
    // while the instance exists.
    auto storage = std::make_unique<uint8_t[]>(size);
    std::memcpy(storage.get(), source, size);
    ElementHeader* copy = reinterpret_cast<ElementHeader*>(storage.get());
    instance.element_storage.push_back(std::move(storage));
    // This ties the copy to the address of instance.header, so an Instance must never be moved or
    // copied. place() keeps it behind a unique_ptr for its whole life.
    copy->gauge = &instance.header;
    // Each copy gets a zeroed buffer of its own; otherwise two placed copies of one gauge would
    // write their text over each other.
    if (copy->kind == ELEMENT_TEXT_STRING) {
        auto buffer = std::make_unique<char[]>(TEXT_BUFFER_BYTES);
        std::memset(buffer.get(), 0, TEXT_BUFFER_BYTES);
        reinterpret_cast<TextString*>(copy)->text = buffer.get();
        instance.text_buffers.push_back(std::move(buffer));
    }
    instance.drawing_order.push_back(copy);
    instance.drawing_depth.push_back(depth);
    if (source->children) {
        size_t count = 0;
        while (source->children[count]) ++count;
        // The list ends with a null entry, hence the extra slot. It replaces the module's list, so
        // walking down from the copy reaches copied children and not the originals.
        auto list = std::make_unique<ElementHeader*[]>(count + 1);
        for (size_t i = 0; i < count; ++i)
            if (!copy_element(instance, source->children[i], depth + 1, &list[i], error)) return false;
        list[count] = nullptr;
        copy->children = list.get();
        instance.child_lists.push_back(std::move(list));
    }
    *out = copy;
    return true;
}

// A null list is valid and leaves header.mouse null, as place() set it. Otherwise the list is
// measured, checked for nesting, and copied with its end entry.
static bool copy_mouse(Instance& instance, const MouseArea* source, std::string* error) {
    if (!source) return true;
    size_t count = 0;
    while (source[count].kind != MOUSE_END) {
        // Exactly MOUSE_AREAS_MAX entries followed by the end entry are accepted; one more is
        // refused. The bound keeps a list without an end entry from being read on and on.
        if (++count > MOUSE_AREAS_MAX) {
            *error = instance.name + ": mouse list has no end entry within " + std::to_string(MOUSE_AREAS_MAX) +
                     " entries";
            return false;
        }
    }
    // The visitor does nothing and accepts every step; the walk is run only for its verdict on the
    // nesting.
    if (!walk_mouse(source, [](const MouseStep&) { return true; })) {
        *error = instance.name + ": mouse list nests groups deeper than " + std::to_string(MOUSE_GROUP_DEPTH_MAX - 1);
        return false;
    }
    instance.mouse = std::make_unique<MouseArea[]>(count + 1);
    std::map<const TooltipArg*, TooltipArg*> copied;  // tooltips may share one array
    for (size_t i = 0; i <= count; ++i) {
        MouseArea area = source[i];
        // For a tooltip entry the event field holds the number of args. Tooltips with no array or
        // a count of 0 keep their pointer as it is.
        if (area.kind == MOUSE_TOOLTIP && area.args && area.event > 0) {
            auto found = copied.find(area.args);
            if (found == copied.end()) {
                auto args = std::make_unique<TooltipArg[]>(area.event);
                std::memcpy(args.get(), area.args, sizeof(TooltipArg) * area.event);
                found = copied.emplace(area.args, args.get()).first;
                instance.tooltip_args.push_back(std::move(args));
            }
            area.args = found->second;
        }
        instance.mouse[i] = area;
    }
    instance.header.mouse = instance.mouse.get();
    return true;
}

// Builds the instance apart from the host and adds it to host.instances only when every copy has
// succeeded, so a failure returns null and leaves that list unchanged. The pointer returned is
// owned by the host and is valid until remove_all().
Instance* place(Host& host, const std::string& name, const char* parameters, std::string* error,
                const std::string& window, int x, int y, int w, int h) {
    if (!host.module) {
        *error = "no module is loaded";
        return nullptr;
    }
    GaugeHeader* gauge = find_gauge(*host.module, name);
    if (!gauge) {
        *error = "the module has no gauge named \"" + name + "\"";
        return nullptr;
    }
    auto instance = std::make_unique<Instance>();
    instance->name = name;
    instance->host_name = intern_name(host, name);
    instance->window = window;
    instance->x = x, instance->y = y, instance->w = w, instance->h = h;
    // The header copy starts out pointing at the module's records. Elements are redirected and
    // mouse is cleared at once, so that only lists owned by the instance are filled in afterwards;
    // the callback stays the module's.
    instance->header = *gauge;
    instance->header.elements = instance->top_elements;
    instance->header.mouse = nullptr;
    if (gauge->elements && gauge->elements[0]) {
        if (!copy_element(*instance, gauge->elements[0], 0, &instance->top_elements[0], error)) return nullptr;
    }
    if (!copy_mouse(*instance, gauge->mouse, error)) return nullptr;
    // Needle tables do not change: their points' directions are worked out once.
    instance->point_angles.resize(instance->drawing_order.size());
    // point_angles runs parallel to drawing_order. Other kinds, and needles without a table, keep
    // an empty vector, which place_picture() reads as no calibration points.
    for (size_t i = 0; i < instance->drawing_order.size(); ++i) {
        if (instance->drawing_order[i]->kind != ELEMENT_NEEDLE) continue;
        double angles[CALIBRATION_POINTS_MAX];
        uint32_t count = point_angles(*reinterpret_cast<Needle*>(instance->drawing_order[i]), angles);
        instance->point_angles[i].assign(angles, angles + count);
    }
    if (parameters) {
        instance->has_parameters = true;
        // The copy includes the terminating zero, so the module sees an ordinary C string that
        // does not depend on the caller's text staying alive.
        instance->parameters.assign(parameters, parameters + std::strlen(parameters) + 1);
        instance->header.parameters = instance->parameters.data();
    }
    // The raw pointer has to be taken first, because the unique_ptr is empty once it has been
    // moved into the list.
    Instance* placed = instance.get();
    host.instances.push_back(std::move(instance));
    send_service(host, *placed, SERVICE_INSTALL, host.module->handle);
    placed->installed = true;
    return placed;
}

// A gauge without a callback is skipped silently. CallingGauge covers the call, so key events and
// window toggles made inside it are logged under this gauge's name.
void send_service(Host& host, Instance& instance, int32_t service, uint32_t extra) {
    if (!instance.header.callback) return;
    CallingGauge calling(host, instance.host_name);
    instance.header.callback(&instance.header, service, extra);
}

void setup(Host& host) {
    for (auto& instance : host.instances)
        if (instance->installed) send_service(host, *instance, SERVICE_SETUP, 0);
}

// The instance stays in host.instances with all its records, so find_instance() still finds it and
// reinstall() can revive it. The installed flag makes a second kill harmless: the module gets one
// SERVICE_KILL per install.
void kill(Host& host, Instance& instance) {
    if (!instance.installed) return;
    send_service(host, instance, SERVICE_KILL, 0);
    instance.installed = false;
}

// Uses the records copied by place(), including whatever the module has since changed in them.
// Only SERVICE_INSTALL is sent here; SERVICE_SETUP comes from setup().
void reinstall(Host& host, Instance& instance) {
    if (instance.installed) return;
    send_service(host, instance, SERVICE_INSTALL, host.module ? host.module->handle : 0);
    instance.installed = true;
}

// Every instance gets its kill callback before any is freed, since the callback is handed the
// instance's header. Afterwards all pointers from place() and find_instance() are dangling.
void remove_all(Host& host) {
    for (auto& instance : host.instances) kill(host, *instance);
    host.instances.clear();
}

// The occurrence counts from 0 in placement order and drops only on a name match, so 1 means the
// second gauge of that name. Killed instances count too, and a negative number finds nothing.
Instance* find_instance(Host& host, const std::string& name, int occurrence) {
    for (auto& instance : host.instances)
        if (instance->name == name && occurrence-- == 0) return instance.get();
    return nullptr;
}

// ===========================================================================
// Frames

static void refresh(const Host& host, SimVar& var) { var.value = var.id ? deliver_var(host, var.id) : SimValue{}; }

static double call(ElementCallback callback, ElementHeader* element, double fallback) {
    if (!callback) return fallback;
    return callback(element);
}

// Direction from (x0, y0) to (x1, y1), degrees clockwise from straight up.
static double direction(double x0, double y0, double x1, double y1) {
    // Screen y grows downward, hence the negated difference. A point straight above gives 0, one
    // to the right 90, one below 180 and one to the left -90. Two identical points have no
    // direction and give 0.
    if (x0 == x1 && y0 == y1) return 0;
    return std::atan2(x1 - x0, -(y1 - y0)) * (180.0 / 3.14159265358979323846);
}

// The needle angle for a value: linear in value between calibration points
// (each point's direction reached from the previous one by table_step),
// continued at the end segment's rate beyond either end.
// The unwrapped direction of every calibration point A placed needle's
// table holds CALIBRATION_POINTS_MAX at most (place() refuses a longer one).
static uint32_t point_angles(const Needle& needle, double* angles) {
    const CalibrationPoint* table = needle.table;
    uint32_t count = table ? needle.table_count : 0;
    // place() has already refused longer tables, but needle_angle() can be called with a needle
    // that never went through it, and both callers pass an array of this fixed size.
    if (count > CALIBRATION_POINTS_MAX) count = CALIBRATION_POINTS_MAX;
    for (uint32_t i = 0; i < count; ++i) {
        double a = direction(needle.h.x, needle.h.y, table[i].x, table[i].y);
        if (i > 0) {
            // Two neighbouring points at the same place mean that the needle stands still between
            // their values, so the angle is carried over unchanged. The sums are not wrapped,
            // which lets interpolation run smoothly past the top of the dial.
            const bool same_place = table[i].x == table[i - 1].x && table[i].y == table[i - 1].y;
            a = angles[i - 1] + (same_place ? 0 : table_step(angles[i - 1], a));
        }
        angles[i] = a;
    }
    return count;
}

static double angle_on_table(const Needle& needle, const double* angles, uint32_t count, double value) {
    // A NaN would slip through every comparison below, and an infinity could turn the
    // interpolation into NaN, so both are replaced by finite values first.
    if (std::isnan(value)) value = 0;
    if (value > 1e12) value = 1e12;
    if (value < -1e12) value = -1e12;
    const CalibrationPoint* table = needle.table;
    if (count == 0) return tableless_needle_angle(value);
    if (count == 1) return wrap_360(angles[0]);
    // Tables may run upward or downward in value. Comparing the first and last points settles
    // which, and before() then means "earlier in the table" for either kind.
    bool ascending = table[count - 1].value >= table[0].value;
    auto before = [&](double a, double b) { return ascending ? a < b : a > b; };
    // The segment that holds the value, or the end segment beyond the ends.
    uint32_t seg = 0;
    // Values before the first point use segment 0, values past the last point use the final one.
    // With points at 0, 50, 100 and angles 0, 90, 270, the value 75 picks segment 1 and gives 90 +
    // 25/50 * 180 = 180; 120 stays on segment 1 and gives 342.
    if (!before(value, table[0].value)) {
        seg = count - 2;
        for (uint32_t i = 0; i + 1 < count; ++i) {
            if (before(value, table[i + 1].value) || value == table[i + 1].value) {
                seg = i;
                break;
            }
        }
    }
    const CalibrationPoint& p0 = table[seg];
    const CalibrationPoint& p1 = table[seg + 1];
    double span = p1.value - p0.value;
    // A segment of zero width would divide by zero, so it takes its later point's direction. With
    // points at 0, 0, 100 the value 0 lands on the first segment and shows the second point.
    double angle = span == 0 ? angles[seg + 1] : angles[seg] + (value - p0.value) / span * (angles[seg + 1] - angles[seg]);
    return wrap_360(angle);
}

// Works the directions out on every call, for needles that have no cached ones; placed needles go
// through place_picture() with the angles stored by place().
double needle_angle(const Needle& needle, double value) {
    double angles[CALIBRATION_POINTS_MAX];
    uint32_t count = point_angles(needle, angles);
    return angle_on_table(needle, angles, count, value);
}

static double fraction(double value, double min, double max) {
    // An empty range or a NaN gives 0. A reversed range works as it is: from 10 down to 0, the
    // value 5 gives -5 / -10 = 0.5.
    if (max == min || std::isnan(value)) return 0;
    double f = (value - min) / (max - min);
    if (f < 0) f = 0;
    if (f > 1) f = 1;
    return f;
}

// Where the element's picture stands for its displayed values (value,
// y_value, rotation_value): the needle's angle, the icon's image, the
// offsets, fractions and turns.
static void place_picture(ElementHeader* element, const std::vector<double>& angles, ElementState& out) {
    switch (element->kind) {
        case ELEMENT_NEEDLE: {
            Needle* needle = reinterpret_cast<Needle*>(element);
            const uint32_t count = static_cast<uint32_t>(angles.size());
            out.angle = angle_on_table(*needle, angles.data(), count, out.value);
            out.turn = needle_picture_turn(count > 0, out.angle);
            break;
        }
        case ELEMENT_SLIDER: {
            Slider* slider = reinterpret_cast<Slider*>(element);
            // An axis with neither source nor callback stays at offset 0. The has_x and has_y
            // flags must therefore be set before this runs, as evaluate_element() does.
            out.x_offset = out.has_x ? out.value * slider->x_scale : 0;
            out.y_offset = out.has_y ? out.y_value * slider->y_scale : 0;
            break;
        }
        case ELEMENT_ICON: {
            Icon* icon = reinterpret_cast<Icon*>(element);
            // The integer part picks the image; below 0 or past the last, none.
            out.image = -1;
            // The range is tested on the double before the cast, so a NaN or a huge value leaves
            // -1 and is never converted. With resource_id 100 and 5 images, 2.9 gives image 102
            // and -0.5 gives none.
            if (out.value >= 0 && out.value < static_cast<double>(icon->image_count))
                out.image = static_cast<int64_t>(element->resource_id) + static_cast<int64_t>(out.value);
            break;
        }
        case ELEMENT_MOVING_IMAGE: {
            MovingImage* moving = reinterpret_cast<MovingImage*>(element);
            out.x_fraction = out.has_x ? fraction(out.value, moving->x_min, moving->x_max) : 0;
            out.y_fraction = out.has_y ? fraction(out.y_value, moving->y_min, moving->y_max) : 0;
            break;
        }
        case ELEMENT_SPRITE: {
            Sprite* sprite = reinterpret_cast<Sprite*>(element);
            out.x_offset = out.value * sprite->x_scale;
            out.y_offset = out.y_value * sprite->y_scale;
            out.rotation = out.rotation_value * sprite->rotation_scale;
            out.turn = sprite_screen_turn(out.rotation);
            break;
        }
        default:
            break;
    }
}

// What an element showed: what a frozen element keeps (this file's own).
namespace {
struct Kept {
    bool hidden;
    double value, y_value, rotation_value, angle, turn;
    int64_t image;
    double x_offset, y_offset, x_fraction, y_fraction, rotation;
};
}  // namespace

// The values are matched to Kept by position alone. As most of them are doubles, a swapped pair
// would compile without complaint, so this order has to follow the struct.
static Kept shown(const ElementState& s) {
    return {s.hidden, s.value, s.y_value, s.rotation_value, s.angle, s.turn, s.image,
            s.x_offset, s.y_offset, s.x_fraction, s.y_fraction, s.rotation};
}

// Restores only what Kept holds. Resource id, lighting flags and the text are not part of it;
// evaluate_element() handles the text separately.
static void show(const Kept& was, ElementState& out) {
    out.hidden = was.hidden;
    out.value = was.value, out.y_value = was.y_value, out.rotation_value = was.rotation_value;
    out.angle = was.angle, out.turn = was.turn, out.image = was.image;
    out.x_offset = was.x_offset, out.y_offset = was.y_offset;
    out.x_fraction = was.x_fraction, out.y_fraction = was.y_fraction, out.rotation = was.rotation;
}

static void evaluate_element(Host& host, ElementHeader* element, int depth, const std::vector<double>& angles,
                             bool panel_lights, ElementState& out) {
    // What the element showed at the last frame, should a failure freeze it.
    const bool shown_before = out.element == element;
    // Has to be taken before out is reset below. During a freeze it picks up the already frozen
    // picture, which is how one picture is held over many frames.
    const Kept before = shown(out);
    // Reset field by field: the text and failure list keep their storage, so
    // a frame allocates nothing once every element has been evaluated.
    std::string text = std::move(out.text);
    std::vector<uint32_t> failure_actions = std::move(out.failure_actions);
    failure_actions.clear();
    // The list ends at an entry whose failure is 0. Several failures can be active at once;
    // failure_reaction() reduces their actions to the single one applied below.
    for (const FailureEntry* f = element->failures; f && f->failure; ++f)
        if (host.active_failures.count(f->failure)) failure_actions.push_back(f->action);
    const uint32_t reaction = failure_reaction(failure_actions);
    // An element that has not been evaluated yet has no earlier picture to hold, so a freeze in
    // force on its first frame shows the live values.
    const bool frozen = reaction == FAILURE_FREEZE && shown_before;
    std::string frozen_text;
    if (frozen) frozen_text = text;
    text.clear();
    out = ElementState{};
    out.text = std::move(text);
    out.failure_actions = std::move(failure_actions);
    out.failure = reaction;
    out.element = element;
    out.depth = depth;
    out.kind = element->kind;
    // The module's callbacks run whatever the failures: they keep its state.
    switch (element->kind) {
        case ELEMENT_STATIC_IMAGE:
            break;
        case ELEMENT_NEEDLE: {
            Needle* needle = reinterpret_cast<Needle*>(element);
            refresh(host, needle->source);
            out.value = call(needle->callback, element, needle->source.value.f64);
            break;
        }
        case ELEMENT_TEXT_STRING: {
            TextString* text = reinterpret_cast<TextString*>(element);
            for (SimVar& var : text->source) refresh(host, var);
            // Emptied before the callback, so a callback that writes nothing shows no text and not
            // last frame's.
            if (text->text) text->text[0] = '\0';
            out.value = call(text->callback, element, text->source[0].value.f64);
            if (text->text) {
                // The last byte is forced to zero so that the copy below stops inside the buffer
                // even if the callback left no terminator.
                text->text[TEXT_BUFFER_BYTES - 1] = '\0';
                out.text.assign(text->text);
                // Text that is too long is only flagged, not cut: with a char_count of 5, "12345"
                // fits and "123456" sets text_overflow.
                if (out.text.size() > text->char_count) out.text_overflow = true;
            }
            // The characters drawn in the highlight colour under the current selection.
            for (const HighlightRange* r = text->highlights; host.selection && r && r->selection; ++r) {
                // The first range for the current selection wins. A selection of 0 means none, and
                // the loop is then not entered at all.
                if (r->selection != host.selection) continue;
                out.highlight_first = static_cast<int>(r->first);
                out.highlight_last = static_cast<int>(r->last);
                break;
            }
            break;
        }
        case ELEMENT_SLIDER: {
            Slider* slider = reinterpret_cast<Slider*>(element);
            refresh(host, slider->x_source);
            refresh(host, slider->y_source);
            out.value = call(slider->x_callback, element, slider->x_source.value.f64);
            out.y_value = call(slider->y_callback, element, slider->y_source.value.f64);
            out.has_x = slider->x_callback || slider->x_source.id;
            out.has_y = slider->y_callback || slider->y_source.id;
            break;
        }
        case ELEMENT_ICON: {
            Icon* icon = reinterpret_cast<Icon*>(element);
            refresh(host, icon->source);
            out.value = call(icon->callback, element, icon->source.value.f64);
            break;
        }
        case ELEMENT_MOVING_IMAGE: {
            MovingImage* moving = reinterpret_cast<MovingImage*>(element);
            refresh(host, moving->x_source);
            refresh(host, moving->y_source);
            // Only the y axis of a moving image has a callback; x comes straight from its
            // variable, which is why has_x looks at the source id alone.
            out.value = moving->x_source.value.f64;
            out.y_value = call(moving->y_callback, element, moving->y_source.value.f64);
            out.has_x = moving->x_source.id != 0;
            out.has_y = moving->y_callback || moving->y_source.id;
            break;
        }
        case ELEMENT_SPRITE: {
            Sprite* sprite = reinterpret_cast<Sprite*>(element);
            refresh(host, sprite->x_source);
            refresh(host, sprite->y_source);
            refresh(host, sprite->rotation_source);
            out.value = call(sprite->x_callback, element, sprite->x_source.value.f64);
            out.y_value = call(sprite->y_callback, element, sprite->y_source.value.f64);
            out.rotation_value = call(sprite->rotation_callback, element, sprite->rotation_source.value.f64);
            break;
        }
    }
    // Flags as the callback left them.
    out.resource_id = element->resource_id;
    // Read after the switch above because callbacks may change the element's flags, and such a
    // change should show in the same frame.
    out.hidden = (element->image_flags & IMAGE_HIDDEN) != 0;
    out.lit = (element->image_flags & IMAGE_LUMINOUS) != 0;
    out.light = element_light(element->image_flags, panel_lights);
    // The failure in force decides what is shown.
    switch (reaction) {
        case FAILURE_NOT_DRAWN:
            place_picture(element, angles, out);
            out.hidden = true;
            break;
        case FAILURE_ZERO:
            // Zeroing the values before placing sends a needle to wherever its table puts 0, which
            // need not be angle 0. The text of a text element is left as it was produced.
            out.value = out.y_value = out.rotation_value = 0;
            place_picture(element, angles, out);
            break;
        case FAILURE_FREEZE:
            place_picture(element, angles, out);
            // The picture placed just above stands when there is nothing to hold; otherwise the
            // kept one overwrites it.
            if (frozen) {
                show(before, out);
                if (out.kind == ELEMENT_TEXT_STRING) out.text = std::move(frozen_text);
            }
            break;
        default:
            place_picture(element, angles, out);
            break;
    }
}

void evaluate(Host& host, Instance& instance) {
    // A killed instance keeps the state of its last evaluation, since nothing here clears it.
    if (!instance.installed) return;
    CallingGauge calling(host, instance.host_name);
    // Sizes the state on the first evaluation and changes nothing later. The entries have to
    // survive between frames, because a freeze reads the previous picture from them.
    instance.state.resize(instance.drawing_order.size());
    const bool panel_lights = panel_lights_on(get_var(host, PANEL_LIGHTS_VAR));
    for (size_t i = 0; i < instance.drawing_order.size(); ++i)
        evaluate_element(host, instance.drawing_order[i], instance.drawing_depth[i], instance.point_angles[i],
                         panel_lights, instance.state[i]);
}

void run_frame(Host& host) {
    ++host.frame;
    // Derived from the frame count and not summed up, so rounding errors do not pile up: frame 36
    // at a rate of 18 is exactly 2 seconds.
    host.time = static_cast<double>(host.frame) / host.frame_rate;
    set_var(host, 604, host.time);
    // The time is stored first, then all gauges are updated, and only then is any element
    // evaluated. Whatever one gauge's update changes in the host's variables is thus visible to
    // the elements of every gauge in the same frame, whatever their placement order.
    for (auto& instance : host.instances)
        if (instance->installed) send_service(host, *instance, SERVICE_UPDATE, 0);
    for (auto& instance : host.instances) evaluate(host, *instance);
}

}  // namespace ph
