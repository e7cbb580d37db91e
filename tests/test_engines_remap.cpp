// The install callback the five single-engine gauges share, called as the
// host calls it on records the host owns: every kind of element, branching
// element trees and click areas, which the engine gauges themselves lack.
#include <string>
#include <vector>

#include "tests/panel_fixture.h"

namespace {

// Borrows the real callback through a copy of Torque's header, then hangs lists built by the tests
// on that copy. The helpers each put one id into a minimal list, run the install and return what
// the id has become.
struct Remap : Panel {
    GaugeHeader header{};
    // Kept as a member because the header points into its buffer after install() has returned.
    std::string parameters;

    void SetUp() override {
        Panel::SetUp();
        header = *ph::find_gauge(module, "Torque");  // any of the five: one callback
        // The copied header still points at Torque's own lists. Clearing both pointers keeps the
        // installs here away from the module's records.
        header.elements = nullptr;
        header.mouse = nullptr;
    }
    void install(const char* text) {
        parameters = text;
        header.parameters = parameters.data();
        header.callback(&header, SERVICE_INSTALL, 0);
    }
    // The id a record of that kind gets for engine 2.
    uint32_t variable_for_engine(uint32_t id, const char* text = "2") {
        // Zeroed, so that the kind and the source id are all the callback finds set.
        Needle needle{};
        needle.h.kind = ELEMENT_NEEDLE;
        needle.source.id = id;
        // Element lists end with a null pointer instead of carrying a count.
        ElementHeader* list[] = {&needle.h, nullptr};
        header.elements = list;
        install(text);
        // The list lives on this function's stack. Left in the header, it would dangle and the
        // next install would walk it.
        header.elements = nullptr;
        return needle.source.id;
    }
    // The key area sits inside a group, as in a gauge's own list, which makes it item 1. The text
    // defaults to engine 2, one stride away from engine 1.
    uint32_t key_event_for_engine(uint32_t id, const char* text = "2") {
        MouseArea list[] = {mouse_group(0, 0, 0, 0), mouse_key(0, 0, 1, 1, CURSOR_HAND, MOUSE_LEFT, id),
                            mouse_group_end(), mouse_list_end()};
        header.mouse = list;
        install(text);
        header.mouse = nullptr;
        return list[1].event;
    }
    // Works like key_event_for_engine, but on the help id of a host tooltip.
    uint32_t tooltip_for_engine(uint32_t id, const char* text = "2") {
        MouseArea list[] = {mouse_group(0, 0, 0, 0), mouse_host_tooltip(id), mouse_group_end(), mouse_list_end()};
        header.mouse = list;
        install(text);
        header.mouse = nullptr;
        return list[1].help_id;
    }
};

// stride is the distance from one engine's id to the next engine's; 0 marks an id that belongs to
// no engine and must stay as it is.
struct Stride {
    uint32_t id, stride;
};

TEST_F(Remap, VariableStrides) {
    // The cases sit on both sides of the range ends. A range of engine 1 is as long as its stride:
    // 127 to 161 are 35 ids, so engine 2's begin at 162, which itself must not move.
    const Stride cases[] = {
        {0, 0},     {126, 0},   {127, 35}, {161, 35}, {162, 0},  {389, 0},  {390, 39}, {416, 39}, {428, 39},
        {429, 0},   {557, 0},   {558, 10}, {567, 10}, {568, 0},  {607, 0},  {608, 1},  {609, 0},  {623, 0},
        {624, 19},  {642, 19},  {643, 0},  {699, 0},  {700, 8},  {707, 8},  {708, 0},  {711, 0},  {731, 0},
        {732, 2},   {733, 2},   {734, 0},  {760, 0},  {761, 2},  {762, 2},  {763, 0},  {800, 0},  {801, 1},
        {802, 0},   {882, 0},   {883, 1},  {884, 0},  {887, 1},  {891, 1},  {895, 1},  {899, 1},  {900, 0},
        {0xFFFFFFFF, 0},
    };
    for (const Stride& c : cases) {
        EXPECT_EQ(variable_for_engine(c.id), c.id + c.stride) << c.id;
        // Engine 4 lies three strides on: 624 becomes 624 + 3 * 19 = 681.
        EXPECT_EQ(variable_for_engine(c.id, "4"), c.id + 3 * c.stride) << c.id;
        EXPECT_EQ(variable_for_engine(c.id, "1"), c.id) << c.id;
    }
}

TEST_F(Remap, KeyEventStrides) {
    const Stride cases[] = {
        {0, 0},       {0x10001, 0}, {0x10002, 1}, {0x10003, 0}, {0x1011C, 1}, {0x1017F, 1}, {0x10183, 1},
        {0x10186, 0}, {0x10187, 6}, {0x1018C, 6}, {0x1018D, 0}, {0x101AB, 5}, {0x101AF, 5}, {0x101B0, 0},
        {0x101BF, 5}, {0x101C3, 5}, {0x101D3, 5}, {0x101D7, 5}, {0x10221, 3}, {0x10223, 3}, {0x10224, 0},
        {0x1024E, 2}, {0x1024F, 2}, {0x102FC, 1}, {0x10309, 1}, {0x10319, 2}, {0x1031A, 2}, {0x10324, 1},
        {0x10329, 1}, {0x1032D, 1}, {0x10337, 1}, {0x1033B, 1}, {0x10360, 1}, {0x10374, 3}, {0x10376, 3},
        {0x10377, 0}, {0x103B4, 1}, {0x103B8, 1}, {0x103BE, 1}, {0x103E9, 1}, {0x1044B, 1}, {0x10450, 1},
        {0x10455, 1}, {0x10456, 0}, {0xFFFFFFFF, 0},
    };
    // Engine 3 lies two strides on, so 0x10187 with stride 6 becomes 0x10193. std::hex makes a
    // failure print the id as the table writes it.
    for (const Stride& c : cases) {
        EXPECT_EQ(key_event_for_engine(c.id), c.id + c.stride) << std::hex << c.id;
        EXPECT_EQ(key_event_for_engine(c.id, "3"), c.id + 2 * c.stride) << std::hex << c.id;
    }
}

TEST_F(Remap, TooltipStrides) {
    // Engine 1's ids. The other engines' tooltips follow directly, so the stride is 1 throughout:
    // 12742 becomes 12743 for engine 2 and 12745 for engine 4.
    const uint32_t engine_ids[] = {12449, 12457, 12465, 12481, 12486, 12491, 12497, 12505, 12513, 12521, 12529,
                                   12537, 12545, 12553, 12689, 12697, 12705, 12713, 12737, 12742, 12747, 12753,
                                   12758, 12769, 12777, 12793, 12817, 12851, 12945, 12960, 12968, 12977, 13016,
                                   13033, 13041, 13137, 13148, 13150, 13161, 13163, 13200, 13268};
    for (uint32_t id : engine_ids) {
        EXPECT_EQ(tooltip_for_engine(id), id + 1) << id;
        EXPECT_EQ(tooltip_for_engine(id, "4"), id + 3) << id;
    }
    // Mostly close neighbours of ids in the table, such as 12448 and 12450 around 12449. 12743
    // already belongs to engine 2 and 13269 comes right after the last entry.
    for (uint32_t id : {0u, 12290u, 12448u, 12450u, 12464u, 12512u, 12743u, 13269u})
        EXPECT_EQ(tooltip_for_engine(id), id) << id;
    // For engine 3 two ids land on engine-1 ids of the table.
    EXPECT_EQ(tooltip_for_engine(13148, "3"), 13150u);
    // 13161 + 2 = 13163 is itself in the table. The result shows that an id moves once per
    // install; looked up again, it would end at 13165.
    EXPECT_EQ(tooltip_for_engine(13161, "3"), 13163u);
}

TEST_F(Remap, EveryElementOfATreeAndEveryAreaOfAList) {
    StaticImage image{};
    image.h.kind = ELEMENT_STATIC_IMAGE;
    TextString text{};
    text.h.kind = ELEMENT_TEXT_STRING;
    // All three source slots of a text are visited. 5 lies in no engine range and has to come
    // through unchanged.
    text.source[0].id = 624, text.source[1].id = 642, text.source[2].id = 5;
    Sprite sprite{};
    sprite.h.kind = ELEMENT_SPRITE;
    sprite.x_source.id = 558, sprite.y_source.id = 567, sprite.rotation_source.id = 608;
    Icon icon{};
    icon.h.kind = ELEMENT_ICON;
    icon.source.id = 899;
    MovingImage moving{};
    moving.h.kind = ELEMENT_MOVING_IMAGE;
    moving.x_source.id = 390, moving.y_source.id = 428;
    Slider slider{};
    slider.h.kind = ELEMENT_SLIDER;
    slider.x_source.id = 127, slider.y_source.id = 161;
    Needle sibling{};
    sibling.h.kind = ELEMENT_NEEDLE;
    sibling.source.id = 701;
    // slider -> {icon -> {sprite}, moving -> {text -> {image}}}, beside a needle
    ElementHeader* text_children[] = {&image.h, nullptr};
    ElementHeader* moving_children[] = {&text.h, nullptr};
    ElementHeader* icon_children[] = {&sprite.h, nullptr};
    ElementHeader* slider_children[] = {&icon.h, &moving.h, nullptr};
    // An element without children may have an empty list, like the image, or a null pointer, like
    // the sprite and the needle. The walk has to cope with both.
    ElementHeader* empty[] = {nullptr};
    text.h.children = text_children;
    moving.h.children = moving_children;
    icon.h.children = icon_children;
    slider.h.children = slider_children;
    image.h.children = empty;
    // After going down through the slider's two branches the walk must come back up to reach the
    // needle beside it.
    ElementHeader* top[] = {&slider.h, &sibling.h, nullptr};

    MouseArea mouse[] = {
        mouse_group(0, 0, 0, 0, 12449),  // a group's help id stays
        mouse_host_tooltip(12737),
        mouse_group(0, 0, 10, 10, 12457),
        mouse_key(0, 0, 5, 5, CURSOR_DOWN, MOUSE_LEFT, 0x10187),
        mouse_key(5, 0, 5, 5, CURSOR_UP, MOUSE_LEFT, 0x10002),
        mouse_host_tooltip(12290),
        mouse_group_end(),
        mouse_tooltip("text", nullptr, 0),
        mouse_group_end(),
        mouse_list_end(),
        mouse_key(0, 0, 1, 1, CURSOR_HAND, MOUSE_LEFT, 0x10002),  // past the end: not read
    };
    header.elements = top;
    header.mouse = mouse;
    install("engine 2");

    // Both ends of the range move by 35: 127 to 162 and 161 to 196.
    EXPECT_EQ(slider.x_source.id, 162u);
    EXPECT_EQ(slider.y_source.id, 196u);
    EXPECT_EQ(icon.source.id, 900u);
    EXPECT_EQ(sprite.x_source.id, 568u);
    EXPECT_EQ(sprite.y_source.id, 577u);
    EXPECT_EQ(sprite.rotation_source.id, 609u);
    EXPECT_EQ(moving.x_source.id, 429u);
    EXPECT_EQ(moving.y_source.id, 467u);
    // Engine 2 adds 19 to the first two slots: 624 + 19 = 643 and 642 + 19 = 661.
    EXPECT_EQ(text.source[0].id, 643u);
    EXPECT_EQ(text.source[1].id, 661u);
    EXPECT_EQ(text.source[2].id, 5u);
    EXPECT_EQ(sibling.source.id, 709u);

    EXPECT_EQ(mouse[0].help_id, 12449u);
    EXPECT_EQ(mouse[1].help_id, 12738u);
    EXPECT_EQ(mouse[2].help_id, 12457u);
    // 0x10187 + 6 = 0x1018D. This area and the next lie in the inner group, so nesting does not
    // hide them from the install.
    EXPECT_EQ(mouse[3].event, 0x1018Du);
    EXPECT_EQ(mouse[4].event, 0x10003u);
    EXPECT_EQ(mouse[5].help_id, 12290u);
    EXPECT_EQ(mouse[7].help_id, 0u);
    EXPECT_EQ(mouse[10].event, 0x10002u);

    // A second install changes nothing more.
    install("engine 2");
    // 162 is just past the range 127 to 161, so the install no longer takes it for an engine 1 id.
    EXPECT_EQ(slider.x_source.id, 162u);
    EXPECT_EQ(sibling.source.id, 709u);
    EXPECT_EQ(mouse[3].event, 0x1018Du);
}

TEST_F(Remap, GaugesWithoutElementsOrMouseList) {
    const GaugeHeader before = header;
    install("2");  // no element list, no mouse list: nothing to remap, nothing written
    EXPECT_EQ(header.elements, nullptr);
    EXPECT_EQ(header.mouse, nullptr);
    EXPECT_EQ(header.callback, before.callback);
    EXPECT_EQ(header.user_word, before.user_word);
    // The second null would show a write beyond the end of the empty list.
    ElementHeader* none[] = {nullptr, nullptr};
    header.elements = none;
    install("2");  // an empty element list stays empty
    EXPECT_EQ(header.elements, none);
    EXPECT_EQ(none[0], nullptr);
    EXPECT_EQ(none[1], nullptr);
}

}  // namespace
