// The host reads the records as a fixed 32-bit format: every field position
// it relies on, and every record size, is checked here on 32-bit builds.
#include <cstddef>

#include "host/host_api.h"

#if UINTPTR_MAX == 0xFFFFFFFFu

// The field's name becomes the assertion message, so a failed build names the record and field
// that moved.
#define AT(type, field, pos) static_assert(offsetof(type, field) == (pos), #type "." #field)
#define SIZE(type, bytes) static_assert(sizeof(type) == (bytes), "size of " #type)

SIZE(SimVar, 28);
AT(SimVar, id, 0);
AT(SimVar, host_pointer, 4);
AT(SimVar, host_type, 8);
// Three 4-byte fields put the double at 12, which is not a multiple of 8. Where doubles align to 8
// bytes, this holds only under the 4-byte packing set in records.h.
AT(SimVar, value, 12);
AT(SimVar, previous, 20);

AT(GaugeHeader, version, 0);
AT(GaugeHeader, name, 4);
AT(GaugeHeader, elements, 8);
// The name and element pointers end at 12, and the eight host words after them take 32 bytes,
// giving 44.
AT(GaugeHeader, width_mm, 44);
AT(GaugeHeader, mouse, 80);
AT(GaugeHeader, callback, 84);
AT(GaugeHeader, user_word, 88);
AT(GaugeHeader, parameters, 92);

// Every element record begins with this header, so its size fixes where their own fields start:
// the first source of each sits at 60.
SIZE(ElementHeader, 60);
AT(ElementHeader, kind, 0);
AT(ElementHeader, resource_id, 4);
AT(ElementHeader, x, 8);
AT(ElementHeader, y, 12);
AT(ElementHeader, host_previous_x, 16);
AT(ElementHeader, pivot_x, 24);
AT(ElementHeader, pivot_y, 28);
AT(ElementHeader, gauge, 32);
AT(ElementHeader, host_previous, 36);
AT(ElementHeader, children, 40);
AT(ElementHeader, failures, 44);
AT(ElementHeader, image_flags, 48);
AT(ElementHeader, special_flags, 52);
AT(ElementHeader, reserved, 56);

SIZE(StaticImage, 96);

SIZE(Needle, 236);
AT(Needle, source, 60);
// The source ends at 88 and six host words bring the table to 112.
AT(Needle, table, 112);
AT(Needle, table_count, 116);
AT(Needle, callback, 224);

SIZE(CalibrationPoint, 24);
AT(CalibrationPoint, x, 0);
AT(CalibrationPoint, y, 4);
AT(CalibrationPoint, value, 8);
AT(CalibrationPoint, angle, 16);

SIZE(Icon, 140);
AT(Icon, source, 60);
AT(Icon, zero, 88);
AT(Icon, scale, 100);
AT(Icon, offset, 108);
AT(Icon, image_count, 112);
// The image count ends at 116, and four host words follow before the callback.
AT(Icon, callback, 132);

SIZE(TextString, 324);
AT(TextString, source, 60);
// The three sources are checked by arithmetic, one SimVar apart: 60, 88 and 116. The last ends at
// 144, and ten host words lead to the text pointer at 184.
static_assert(offsetof(TextString, source) + sizeof(SimVar) == 88, "TextString.source[1]");
static_assert(offsetof(TextString, source) + 2 * sizeof(SimVar) == 116, "TextString.source[2]");
AT(TextString, text, 184);
AT(TextString, box_width, 192);
AT(TextString, box_height, 196);
AT(TextString, text_colour, 208);
AT(TextString, background_colour, 212);
AT(TextString, highlight_colour, 216);
AT(TextString, font, 248);
// The font name is stored inline in 32 bytes, so the weight follows at 248 + 32 = 280.
AT(TextString, font_weight, 280);
AT(TextString, charset, 284);
AT(TextString, draw_flags, 288);
AT(TextString, char_count, 292);
AT(TextString, highlights, 300);
AT(TextString, callback, 312);

SIZE(HighlightRange, 12);
SIZE(FailureEntry, 12);

SIZE(MovingImage, 268);
AT(MovingImage, x_source, 60);
AT(MovingImage, x_min, 92);
AT(MovingImage, x_max, 100);
AT(MovingImage, y_source, 112);
AT(MovingImage, y_min, 144);
AT(MovingImage, y_max, 152);
AT(MovingImage, y_callback, 248);

SIZE(Slider, 192);
AT(Slider, x_source, 60);
AT(Slider, x_scale, 92);
// A host word separates x_scale from y_source here, so 92 + 8 + 4 = 104. Sprite has no such word,
// and its y_source is at 100.
AT(Slider, y_source, 104);
AT(Slider, y_scale, 136);
AT(Slider, x_callback, 168);
AT(Slider, y_callback, 172);

SIZE(Sprite, 352);
AT(Sprite, x_source, 60);
AT(Sprite, x_scale, 92);
AT(Sprite, y_source, 100);
AT(Sprite, y_scale, 132);
AT(Sprite, rotation_source, 140);
AT(Sprite, rotation_scale, 172);
AT(Sprite, texture_scale_x, 180);
AT(Sprite, texture_scale_y, 184);
// The texture scales are 4-byte floats ending at 188; 32 host words then reach 316.
AT(Sprite, x_callback, 316);
AT(Sprite, y_callback, 320);
AT(Sprite, rotation_callback, 324);

SIZE(MouseArea, 44);
AT(MouseArea, kind, 0);
AT(MouseArea, x, 4);
AT(MouseArea, y, 8);
AT(MouseArea, w, 12);
AT(MouseArea, h, 16);
AT(MouseArea, cursor, 20);
AT(MouseArea, help_id, 24);
AT(MouseArea, flags, 28);
AT(MouseArea, event, 32);
// The handler shares this position with a tooltip's format pointer, as the two form a union.
AT(MouseArea, handler, 36);
AT(MouseArea, args, 40);

SIZE(TooltipArg, 72);
AT(TooltipArg, source, 0);
AT(TooltipArg, zero, 28);
AT(TooltipArg, number, 60);
AT(TooltipArg, zero_b, 64);
AT(TooltipArg, text, 68);

// Each position is the slot index times the 4-byte pointer: 35 * 4 = 140 = 0x8c.
AT(HostApi, toggle_window, 0x8c);
AT(HostApi, key_event, 0x90);
AT(HostApi, read_var, 0xa0);
AT(HostApi, calc_code, 0x114);

SIZE(ImportEntry, 8);
AT(LinkageRecord, tag, 0);
AT(LinkageRecord, module_init, 4);
AT(LinkageRecord, module_deinit, 8);
AT(LinkageRecord, version, 20);
// The gauge list comes last, so a change of GAUGE_COUNT moves no other field.
AT(LinkageRecord, gauges, 24);

#endif

// On every build the host table keeps the slot indexes.
static_assert(offsetof(HostApi, toggle_window) == HOST_API_SLOT_TOGGLE_WINDOW * sizeof(HostSlot));
// Scaling by the pointer size keeps the check valid at any width: slot 36 is at 144 with 4-byte
// pointers and at 288 with 8-byte ones.
static_assert(offsetof(HostApi, key_event) == HOST_API_SLOT_KEY_EVENT * sizeof(HostSlot));
static_assert(offsetof(HostApi, read_var) == HOST_API_SLOT_READ_VAR * sizeof(HostSlot));
static_assert(offsetof(HostApi, calc_code) == HOST_API_SLOT_CALC_CODE * sizeof(HostSlot));
