// The whole catalogue under a hostile host: every gauge placed (the engine
// gauges for both engines), driven for many frames with the awkward values a
// simulator can deliver (NaN, infinities, huge and subnormal numbers,
// negative zero, integer-typed ids at their extremes, values either side of
// every calibration point), every click area clicked with every flag set in
// between frames, every tooltip formatted. The sanitizer build turns every
// undefined conversion or overrun into a failure; the texts are checked
// against their character counts here.
//
// KORVAN_HOSTILE_FRAMES and KORVAN_HOSTILE_SEED change the run's length and
// its random choices; a failure names the seed and frame to replay it.
#include <algorithm>
#include <cstdio>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <random>
#include <set>

#include "tests/panel_fixture.h"
#include "tests/robustness.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// What a host may deliver for any variable.
const double awkward_values[] = {
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
    inf,
    -inf,
    1e300,
    -1e300,
    DBL_MAX,
    -DBL_MAX,
    DBL_MIN,
    -DBL_MIN,
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    0.0,
    -0.0,
    1.0,
    -1.0,
    0.5,
    -0.5,
    2147483647.0,
    2147483648.0,
    -2147483648.0,
    -2147483649.0,
    4294967295.0,
    4294967296.0,
    9223372036854775808.0,
    -9223372036854775808.0,
    18446744073709551616.0,
    1e10,
    -1e10,
    1e-300,
    65535.0,
    65536.0,
    16383.0,
    16384.0,
    360.0,
    -360.0,
    0x9999,          // frequencies and codes as BCD words, valid and not
    0xFFFF,
    0x1AFAF,
    0xFFFFFFFF,
};

// What a host may deliver for an integer-typed variable (it arrives as the
// 32-bit integer of the value).
const double integer_extremes[] = {-2147483648.0, -2147483647.0, -65536, -1, 0, 1, 2, 255, 65535, 65536,
                                   2147483646.0,  2147483647.0};

// Values on which displays commonly switch, besides the calibration points.
const double common_thresholds[] = {0, 1, 2, 3, 4, 5, 10, 20, 28, 100, 360, 1000};

// Registrations the host may hand out.
const char* const registrations[] = {
    "N524KA", "", " ", "_", "__________", "F-GKOR", "A very long registration text that no plate can hold",
    "#_'/ N_1", "\xB0\xFF\x80", "1234567", "12345678",
};

size_t env_or(const char* name, size_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return static_cast<size_t>(std::strtoull(text, nullptr, 10));
}

void add_either_side(std::set<double>& out, double value) {
    if (!std::isfinite(value)) return;
    out.insert(value);
    out.insert(std::nextafter(value, -inf));
    out.insert(std::nextafter(value, inf));
}

// The variable ids an element names.
void element_ids(const ElementHeader* element, std::vector<uint32_t>* ids) {
    auto add = [&](const SimVar& var) {
        if (var.id) ids->push_back(var.id);
    };
    switch (element->kind) {
        case ELEMENT_NEEDLE: add(reinterpret_cast<const Needle*>(element)->source); break;
        case ELEMENT_ICON: add(reinterpret_cast<const Icon*>(element)->source); break;
        case ELEMENT_TEXT_STRING:
            for (const SimVar& v : reinterpret_cast<const TextString*>(element)->source) add(v);
            break;
        case ELEMENT_SLIDER:
            add(reinterpret_cast<const Slider*>(element)->x_source);
            add(reinterpret_cast<const Slider*>(element)->y_source);
            break;
        case ELEMENT_MOVING_IMAGE:
            add(reinterpret_cast<const MovingImage*>(element)->x_source);
            add(reinterpret_cast<const MovingImage*>(element)->y_source);
            break;
        case ELEMENT_SPRITE: {
            const Sprite* s = reinterpret_cast<const Sprite*>(element);
            add(s->x_source), add(s->y_source), add(s->rotation_source);
            break;
        }
        default: break;
    }
}

// The thresholds the definitions show, per variable and for the whole
// panel: calibration points, moving-image ranges, icon image counts.
struct Thresholds {
    std::map<uint32_t, std::set<double>> per_id;
    std::set<double> all;
};

Thresholds find_thresholds(ph::Host& host) {
    Thresholds t;
    for (double v : common_thresholds) add_either_side(t.all, v), add_either_side(t.all, -v);
    for (auto& instance : host.instances) {
        for (ElementHeader* element : instance->drawing_order) {
            std::vector<uint32_t> ids;
            element_ids(element, &ids);
            std::set<double> found;
            if (element->kind == ELEMENT_NEEDLE) {
                const Needle* needle = reinterpret_cast<const Needle*>(element);
                for (uint32_t i = 0; needle->table && i < needle->table_count; ++i)
                    add_either_side(found, needle->table[i].value);
            } else if (element->kind == ELEMENT_MOVING_IMAGE) {
                const MovingImage* m = reinterpret_cast<const MovingImage*>(element);
                for (double v : {m->x_min, m->x_max, m->y_min, m->y_max}) add_either_side(found, v);
            } else if (element->kind == ELEMENT_ICON) {
                const Icon* icon = reinterpret_cast<const Icon*>(element);
                for (double v : {-1.0, 0.0, static_cast<double>(icon->image_count) - 1, double(icon->image_count)})
                    add_either_side(found, v);
            }
            for (uint32_t id : ids) t.per_id[id].insert(found.begin(), found.end());
            t.all.insert(found.begin(), found.end());
        }
    }
    return t;
}

class HostileHost : public Panel {
protected:
    std::mt19937_64 random{env_or("KORVAN_HOSTILE_SEED", 20040729)};
    std::vector<std::string> findings;
    std::set<std::string> reported;

    void SetUp() override {
        Panel::SetUp();
        std::string error;
        ASSERT_TRUE(robust::place_catalogue(host, &error)) << error;
    }

    // Every id to feed: 0..1200, those the elements name now (callbacks may
    // rewrite them) and those the module has read itself.
    std::vector<uint32_t> target_ids() {
        std::set<uint32_t> ids(host.vars_read.begin(), host.vars_read.end());
        for (uint32_t id = 0; id <= 1200; ++id) ids.insert(id);
        for (auto& instance : host.instances) {
            std::vector<uint32_t> named;
            for (ElementHeader* element : instance->drawing_order) element_ids(element, &named);
            ids.insert(named.begin(), named.end());
        }
        return {ids.begin(), ids.end()};
    }

    // One frame as the host runs it, with the clock variable left to the
    // caller: service 6 to every gauge, then every element evaluated.
    void hostile_frame(uint64_t frame_number, const char* mode) {
        host.frame = frame_number;
        host.time = static_cast<double>(frame_number) / host.frame_rate;
        for (auto& instance : host.instances)
            if (instance->installed) ph::send_service(host, *instance, SERVICE_UPDATE, 0);
        for (auto& instance : host.instances) {
            ph::evaluate(host, *instance);
            std::vector<std::string> texts;
            robust::text_findings(host, *instance, &texts);
            for (const std::string& t : texts) note(t, frame_number, mode);
        }
        for (auto& instance : host.instances) ph::all_tooltips(host, *instance);
        // The key events the clicks sent are not looked at; keep memory flat.
        host.key_events.clear();
        host.toggles.clear();
    }

    void note(const std::string& finding, uint64_t frame_number, const char* mode) {
        std::string where = finding.substr(0, finding.find(':'));
        if (!reported.insert(where).second) return;
        findings.push_back(finding + " (frame " + std::to_string(frame_number) + ", " + mode + ")");
    }
};

TEST_F(HostileHost, EveryGaugeUnderAwkwardValuesAndClicks) {
    const size_t frames = env_or("KORVAN_HOSTILE_FRAMES", 1200);
    const Thresholds thresholds = find_thresholds(host);
    const std::vector<double> shared_pool = [&] {
        std::vector<double> pool(std::begin(awkward_values), std::end(awkward_values));
        pool.insert(pool.end(), thresholds.all.begin(), thresholds.all.end());
        return pool;
    }();
    // Each id's own pool: the awkward values, its own thresholds first.
    std::map<uint32_t, std::vector<double>> own_pool;
    auto pool_of = [&](uint32_t id) -> const std::vector<double>& {
        auto found = own_pool.find(id);
        if (found != own_pool.end()) return found->second;
        std::vector<double> pool;
        if (ph::is_integer_var(id)) pool.assign(std::begin(integer_extremes), std::end(integer_extremes));
        auto own = thresholds.per_id.find(id);
        if (own != thresholds.per_id.end()) pool.insert(pool.end(), own->second.begin(), own->second.end());
        pool.insert(pool.end(), shared_pool.begin(), shared_pool.end());
        return own_pool.emplace(id, std::move(pool)).first->second;
    };

    const std::vector<robust::Click> clicks = robust::every_click(host);
    ASSERT_FALSE(clicks.empty());
    // Every click at least twice over the run, spread between the frames.
    const size_t clicks_per_frame = std::max<size_t>(1, 2 * clicks.size() / std::max<size_t>(frames, 1) + 1);
    size_t next_click = 0;
    const size_t uniform_frames = std::size(awkward_values) * 2;

    for (uint64_t f = 1; f <= frames; ++f) {
        const std::vector<uint32_t> ids = target_ids();
        const char* mode;
        if (f <= uniform_frames) {
            // The same awkward value everywhere, each for two frames.
            mode = "every variable the same awkward value";
            const double v = awkward_values[(f - 1) / 2];
            for (uint32_t id : ids) ph::set_var(host, id, v);
        } else if (f % 5 == 0) {
            // A flight as the host starts it, with one awkward variable.
            mode = "defaults and one awkward variable";
            host.vars.clear();
            ph::load_default_vars(host);
            ph::set_var(host, 604, host.time);
            const uint32_t id = ids[random() % ids.size()];
            const std::vector<double>& pool = pool_of(id);
            ph::set_var(host, id, pool[random() % pool.size()]);
        } else if (f % 2 == 0) {
            // Each id walks its own pool, so every value reaches every id.
            mode = "each variable walking its own values";
            for (uint32_t id : ids) {
                const std::vector<double>& pool = pool_of(id);
                ph::set_var(host, id, pool[(f + id) % pool.size()]);
            }
        } else {
            mode = "random values";
            for (uint32_t id : ids) {
                const std::vector<double>& pool = pool_of(id);
                ph::set_var(host, id, pool[random() % pool.size()]);
            }
        }
        host.registration = registrations[f % std::size(registrations)];

        for (size_t c = 0; c < clicks_per_frame; ++c, ++next_click) {
            const robust::Click& click = clicks[next_click % clicks.size()];
            ph::click_flags(host, *click.instance, click.x, click.y, click.flags);
        }
        hostile_frame(f, mode);
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GE(next_click, clicks.size());
    size_t elements = 0, texts = 0;
    for (auto& instance : host.instances) {
        elements += instance->drawing_order.size();
        for (ElementHeader* element : instance->drawing_order) texts += element->kind == ELEMENT_TEXT_STRING;
    }
    std::printf("hostile host: %zu gauges placed, %zu elements (%zu text strings), %zu frames, %zu clicks "
                "(%zu distinct), %zu variable ids fed (%zu read by the module itself), %zu threshold values\n",
                host.instances.size(), elements, texts, frames, next_click, clicks.size(), target_ids().size(),
                host.vars_read.size(), thresholds.all.size());
    for (const std::string& finding : findings) ADD_FAILURE() << finding;
}

// Services the module does not know, with any extra data, before and
// between the known ones: nothing happens, nothing breaks.
TEST_F(HostileHost, UnknownServicesAreIgnored) {
    const int32_t services[] = {0, 1, 3, 4, 5, 7, 8, 9, 10, 11, 13, 15, 16, 100, -1, INT32_MIN, INT32_MAX};
    for (auto& instance : host.instances) {
        for (int32_t service : services) ph::send_service(host, *instance, service, 0xFFFFFFFFu);
        ph::send_service(host, *instance, SERVICE_SETUP, 0xFFFFFFFFu);
        ph::send_service(host, *instance, SERVICE_UPDATE, 0xFFFFFFFFu);
    }
    frame();
    for (auto& instance : host.instances) {
        std::vector<std::string> texts;
        robust::text_findings(host, *instance, &texts);
        for (const std::string& t : texts) ADD_FAILURE() << t;
    }
}

}  // namespace
