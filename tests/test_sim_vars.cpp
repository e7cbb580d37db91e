// The registry of simulator variables (host/sim_vars.inc): one line an id,
// every variable the records name is in it, and the panel host delivers as
// 32-bit integers exactly the variables the registry marks I32.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/sim_vars.h"
#include "panelhost/panelhost.h"

namespace {

// Adds the variable ids of an element and, by recursion, of everything below it; a null element
// adds nothing. The kind decides which type the header is cast to, so a case must name the type
// that goes with its kind: a wrong pairing would read the id from the wrong place. An id of 0 is
// collected like the others and left to the caller.
void collect_ids(const ElementHeader* e, std::set<uint32_t>& ids) {
    if (!e) return;
    switch (e->kind) {
        case ELEMENT_NEEDLE: ids.insert(reinterpret_cast<const Needle*>(e)->source.id); break;
        case ELEMENT_TEXT_STRING:
            for (const SimVar& v : reinterpret_cast<const TextString*>(e)->source) ids.insert(v.id);
            break;
        case ELEMENT_SLIDER: {
            auto* s = reinterpret_cast<const Slider*>(e);
            ids.insert(s->x_source.id), ids.insert(s->y_source.id);
            break;
        }
        case ELEMENT_ICON: ids.insert(reinterpret_cast<const Icon*>(e)->source.id); break;
        case ELEMENT_MOVING_IMAGE: {
            auto* m = reinterpret_cast<const MovingImage*>(e);
            ids.insert(m->x_source.id), ids.insert(m->y_source.id);
            break;
        }
        case ELEMENT_SPRITE: {
            auto* s = reinterpret_cast<const Sprite*>(e);
            ids.insert(s->x_source.id), ids.insert(s->y_source.id), ids.insert(s->rotation_source.id);
            break;
        }
        default: break;
    }
    // Runs for every kind, including those the switch passes over, since an element without a
    // source of its own can still hold children that have one. The list ends at a null pointer.
    if (e->children)
        for (ElementHeader* const* c = e->children; *c; ++c) collect_ids(*c, ids);
}

// insert() reports false in its second member when the value is already in the set, so a repeated
// id or name fails at its second entry.
TEST(SimVars, EachIdAndNameOnce) {
    std::set<uint32_t> ids;
    std::set<std::string> names;
    for (const SimVarInfo& v : sim_vars) {
        EXPECT_TRUE(ids.insert(v.id).second) << "id " << v.id << " twice";
        EXPECT_TRUE(names.insert(v.name).second) << v.name << " twice";
    }
}

TEST(SimVars, EveryVariableTheRecordsNameIsRegistered) {
    std::set<uint32_t> registered;
    for (const SimVarInfo& v : sim_vars) registered.insert(v.id);
    for (int g = 0; Linkage.gauges[g]; ++g) {
        const GaugeHeader* gauge = Linkage.gauges[g];
        std::set<uint32_t> ids;
        for (ElementHeader* const* e = gauge->elements; e && *e; ++e) collect_ids(*e, ids);
        // Elements without a source put 0 in the set, and the registry need not list it.
        ids.erase(0);  // no variable
        for (uint32_t id : ids) EXPECT_TRUE(registered.count(id)) << gauge->name << " names variable " << id;
    }
}

// The comparison works both ways: a variable delivered as an integer but not marked SIM_I32 fails
// just like a marked one that is not.
TEST(SimVars, ThePanelHostDeliversTheIntegerTypedOnesAsIntegers) {
    for (const SimVarInfo& v : sim_vars)
        EXPECT_EQ(ph::is_integer_var(v.id), v.type == SIM_I32) << "VAR_" << v.name << " (" << v.id << ")";
}

}  // namespace
