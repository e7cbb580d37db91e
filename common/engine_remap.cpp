// The engine strides: for each engine-1 id, how far apart the ids of
// consecutive engines lie.
#include "common/engine_remap.h"

#include <cstddef>

#include "common/param_text.h"

namespace {

// Shifts the engine-1 ids in a gauge's records to those of the engine named in its parameter text.
// At install, engine_gauge_callback reads the engine number, then walks the mouse list and the
// element tree. Each id found there goes through engine_id, which looks up its stride in the table
// for its kind and adds that stride once per engine above the first. The records are rewritten in
// place, so later readers of them see only the shifted ids.
struct IdStride {
    uint32_t first, last;  // engine-1 ids, inclusive
    uint32_t stride;
};

constexpr IdStride single(uint32_t id, uint32_t stride = 1) { return {id, id, stride}; }

// In this table and the key event table each range is exactly as long as its stride, so the blocks
// of engines 1 to 4 follow one another without a gap: 127 to 161 for engine 1, 162 to 196 for
// engine 2. No shifted id falls into another engine-1 range, so remapping a record again leaves an
// id already moved to engine 2, 3 or 4 where it is.
constexpr IdStride variable_strides[] = {
    {127, 161, 35},
    {390, 428, 39},
    {558, 567, 10},
    single(608),
    {624, 642, 19},
    {700, 707, 8},
    {732, 733, 2},
    {761, 762, 2},
    single(801),
    single(883),
    single(887),
    single(891),
    single(895),
    single(899),
};

constexpr IdStride key_event_strides[] = {
    single(0x10002),
    single(0x1011C),
    single(0x1017F),
    single(0x10183),
    {0x10187, 0x1018C, 6},
    {0x101AB, 0x101AF, 5},
    {0x101BF, 0x101C3, 5},
    {0x101D3, 0x101D7, 5},
    {0x10221, 0x10223, 3},
    {0x1024E, 0x1024F, 2},
    single(0x102FC),
    single(0x10309),
    {0x10319, 0x1031A, 2},
    single(0x10324),
    single(0x10329),
    single(0x1032D),
    single(0x10337),
    single(0x1033B),
    single(0x10360),
    {0x10374, 0x10376, 3},
    single(0x103B4),
    single(0x103B8),
    single(0x103BE),
    single(0x103E9),
    single(0x1044B),
    single(0x10450),
    single(0x10455),
};

constexpr IdStride tooltip_strides[] = {
    single(12449), single(12457), single(12465), single(12481), single(12486), single(12491),
    single(12497), single(12505), single(12513), single(12521), single(12529), single(12537),
    single(12545), single(12553), single(12689), single(12697), single(12705), single(12713),
    single(12737), single(12742), single(12747), single(12753), single(12758), single(12769),
    single(12777), single(12793), single(12817), single(12851), single(12945), single(12960),
    single(12968), single(12977), single(13016), single(13033), single(13041), single(13137),
    single(13148), single(13150), single(13161), single(13163), single(13200), single(13268),
};

// A stride of 0 means the id is not listed, and engine_id then adds nothing. The ranges of a table
// must not overlap, because the first match wins.
template <std::size_t N>
uint32_t stride_in(const IdStride (&table)[N], uint32_t id) {
    for (const IdStride& s : table)
        if (id >= s.first && id <= s.last) return s.stride;
    return 0;
}

uint32_t stride_of(EngineIdKind kind, uint32_t id) {
    switch (kind) {
        case EngineIdKind::variable: return stride_in(variable_strides, id);
        case EngineIdKind::key_event: return stride_in(key_event_strides, id);
        case EngineIdKind::tooltip: return stride_in(tooltip_strides, id);
    }
    return 0;
}

void remap_variable(SimVar& var, int32_t engine) { var.id = engine_id(EngineIdKind::variable, var.id, engine); }

// The source variables each kind of element reads.
void remap_element(ElementHeader* element, int32_t engine) {
    // The kind decides the cast, so it must match the record's real type.
    switch (element->kind) {
        case ELEMENT_NEEDLE:
            remap_variable(reinterpret_cast<Needle*>(element)->source, engine);
            break;
        case ELEMENT_ICON:
            remap_variable(reinterpret_cast<Icon*>(element)->source, engine);
            break;
        case ELEMENT_TEXT_STRING:
            // Taken by reference, so that the ids in the element's own array change.
            for (SimVar& var : reinterpret_cast<TextString*>(element)->source) remap_variable(var, engine);
            break;
        case ELEMENT_SLIDER: {
            Slider* slider = reinterpret_cast<Slider*>(element);
            remap_variable(slider->x_source, engine);
            remap_variable(slider->y_source, engine);
            break;
        }
        case ELEMENT_MOVING_IMAGE: {
            MovingImage* moving = reinterpret_cast<MovingImage*>(element);
            remap_variable(moving->x_source, engine);
            remap_variable(moving->y_source, engine);
            break;
        }
        case ELEMENT_SPRITE: {
            Sprite* sprite = reinterpret_cast<Sprite*>(element);
            remap_variable(sprite->x_source, engine);
            remap_variable(sprite->y_source, engine);
            remap_variable(sprite->rotation_source, engine);
            break;
        }
        default:  // static images read no variable
            break;
    }
}

}  // namespace

int32_t engine_number(const char* parameters) {
    static const char* const digits[] = {"1", "2", "3", "4"};
    // The digit tried first wins, not the one standing first in the text: "3 1" gives 1, and so
    // does "12".
    for (int32_t engine = 1; engine <= 4; ++engine)
        if (find_param_command(parameters, digits[engine - 1])) return engine;
    return 1;
}

uint32_t engine_id(EngineIdKind kind, uint32_t engine1_id, int32_t engine) {
    // Engine 0 would make the unsigned factor below wrap around.
    if (engine < 1 || engine > 4) return engine1_id;
    // Variable 130 for engine 3 is 130 + 35 * 2 = 200.
    return engine1_id + stride_of(kind, engine1_id) * static_cast<uint32_t>(engine - 1);
}

// Lists end with a null pointer. An element without children passes a null list, which ends the
// recursion.
void remap_elements(ElementHeader* const* list, int32_t engine) {
    if (!list) return;
    for (; *list; ++list) {
        remap_elements((*list)->children, engine);
        remap_element(*list, engine);
    }
}

void remap_mouse(MouseArea* list, int32_t engine) {
    if (!list) return;
    // The walk relies on the MOUSE_END entry, as the list carries no length.
    for (MouseArea* area = list; area->kind != MOUSE_END; ++area) {
        if (area->kind == MOUSE_TOOLTIP)
            area->help_id = engine_id(EngineIdKind::tooltip, area->help_id, engine);
        else if (area->kind == MOUSE_CLICK)
            area->event = engine_id(EngineIdKind::key_event, area->event, engine);
    }
}

void KI_CALL engine_gauge_callback(GaugeHeader* gauge, int32_t service, uint32_t) {
    if (service != SERVICE_INSTALL || !gauge) return;
    // Engine 1, also the result for a missing number, leaves every id unchanged.
    const int32_t engine = engine_number(gauge->parameters);
    remap_mouse(gauge->mouse, engine);
    if (gauge->elements && gauge->elements[0]) remap_elements(gauge->elements, engine);
}
