// One definition of an engine instrument serves every engine: at install the
// engine number in the gauge's parameter text moves each engine-specific id
// of the gauge's own records to the same quantity of that engine.
#pragma once

#include <cstdint>

#include "host/records.h"

enum class EngineIdKind { variable, key_event, tooltip };

// 1 to 4: the first of "1", "2", "3", "4" (in that order) that stands in the
// text before any comment character; 1 when none does.
int32_t engine_number(const char* parameters);

// The id of the same quantity for the engine; ids that are not engine-1 ids
// of the kind's table stay as they are.
uint32_t engine_id(EngineIdKind kind, uint32_t engine1_id, int32_t engine);

// Rewrites the source variables of every element of a tree, the key events
// of the click areas and the host tooltip ids of a mouse list.
void remap_elements(ElementHeader* const* list, int32_t engine);
void remap_mouse(MouseArea* list, int32_t engine);

// The gauge callback of the five single-engine instruments: remaps the
// gauge's records at install.
void KI_CALL engine_gauge_callback(GaugeHeader* gauge, int32_t service, uint32_t extra);
