#include "pictures/schematic.h"
#include "pictures/schematic_svg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using design::Schematic;

design::Conditions On(const char* chip, double vcc) {
    design::Conditions conditions;
    conditions.model = design::Timing_model(*design::Chip_named(chip), {vcc, 0.7});
    return conditions;
}

bool Has_label(const Schematic& s, const std::string& text) {
    return std::any_of(s.labels.begin(), s.labels.end(),
                       [&](const auto& label) { return label.text == text; });
}

// The point lies on a wire or at a part's end.
bool Connected(const Schematic& s, Schematic::Point p) {
    auto near = [](double a, double b) {
        return std::abs(a - b) < 1e-9;
    };
    for (const auto& wire : s.wires)
        for (std::size_t i = 0; i + 1 < wire.size(); ++i) {
            const auto a = wire[i], b = wire[i + 1];
            const bool on_x = near(a.x, b.x) && near(p.x, a.x) &&
                              p.y >= std::min(a.y, b.y) - 1e-9 && p.y <= std::max(a.y, b.y) + 1e-9;
            const bool on_y = near(a.y, b.y) && near(p.y, a.y) &&
                              p.x >= std::min(a.x, b.x) - 1e-9 && p.x <= std::max(a.x, b.x) + 1e-9;
            if (on_x || on_y)
                return true;
        }
    return std::any_of(s.parts.begin(), s.parts.end(), [&](const auto& part) {
        return (near(p.x, part.from.x) && near(p.y, part.from.y)) ||
               (near(p.x, part.to.x) && near(p.y, part.to.y));
    });
}

// Every dot joins something, every part's ends and every open terminal meet a wire, and
// everything lies within the corners the faces scale by.
void Expect_drawable(const Schematic& s) {
    auto inside = [&](Schematic::Point p) {
        return p.x >= s.least.x && p.x <= s.most.x && p.y >= s.least.y && p.y <= s.most.y;
    };
    for (const auto& junction : s.junctions)
        EXPECT_TRUE(Connected(s, junction)) << junction.x << ", " << junction.y;
    for (const auto& terminal : s.terminals)
        EXPECT_TRUE(Connected(s, terminal)) << terminal.x << ", " << terminal.y;
    for (const auto& part : s.parts) {
        Schematic others = s;
        others.parts.clear();
        EXPECT_TRUE(Connected(others, part.from) && Connected(others, part.to)) << part.name;
        EXPECT_TRUE(inside(part.from) && inside(part.to)) << part.name;
    }
    for (const auto& label : s.labels)
        EXPECT_TRUE(inside(label.at)) << label.text;
    EXPECT_TRUE(inside(s.chip.top_left) && inside(s.chip.bottom_right));
}

TEST(Schematic, AstableShowsItsPartsChipAndSupply) {
    const auto analysis =
        design::Analyse({180e3, 390e3, 1.5e-9}, design::Circuit::Standard, {}, On("NE555", 9));
    const Schematic s = design::Astable_schematic(analysis);
    ASSERT_EQ(s.parts.size(), 3u);
    EXPECT_EQ(s.parts[0].name + " " + s.parts[0].value, "R1 180 k\u03A9");
    EXPECT_EQ(s.parts[1].name + " " + s.parts[1].value, "R2 390 k\u03A9");
    EXPECT_EQ(s.parts[2].name + " " + s.parts[2].value, "C 1.5 nF");
    EXPECT_EQ(s.chip.name, "NE555");
    EXPECT_TRUE(Has_label(s, "Vcc 9 V"));
    EXPECT_TRUE(Has_label(s, "TRIG") && Has_label(s, "THR") && Has_label(s, "DIS"));
    Expect_drawable(s);
}

// The diode lies across R2, from the discharge pin's end toward the capacitor's, with its drop.
TEST(Schematic, DiodeLiesAcrossR2) {
    const auto analysis =
        design::Analyse({18e3, 39e3, 22e-9}, design::Circuit::Diode, {}, On("TLC555", 5));
    const Schematic s = design::Astable_schematic(analysis);
    ASSERT_EQ(s.parts.size(), 4u);
    const auto& r2 = s.parts[1];
    const auto& diode = s.parts[3];
    EXPECT_EQ(diode.kind, Schematic::Part_kind::Diode);
    EXPECT_GT(diode.from.y, r2.from.y);
    EXPECT_LT(diode.to.y, r2.to.y);
    EXPECT_LT(diode.from.y, diode.to.y); // toward the capacitor, below
    EXPECT_TRUE(Has_label(s, "0.7 V"));
    Expect_drawable(s);
    const auto ideal =
        design::Astable_schematic(design::Analyse({18e3, 39e3, 22e-9}, design::Circuit::Diode, {}));
    EXPECT_EQ(ideal.chip.name, "555");
    EXPECT_FALSE(Has_label(ideal, "0.7 V"));
}

TEST(Schematic, MonostableTakesItsTriggerFromOutside) {
    const auto analysis = design::Analyse({91e3, 100e-9}, {}, On("ICM7555", 12));
    const Schematic s = design::Monostable_schematic(analysis);
    ASSERT_EQ(s.parts.size(), 2u);
    EXPECT_EQ(s.parts[1].value, "100 nF");
    EXPECT_EQ(s.chip.name, "ICM7555");
    EXPECT_TRUE(Has_label(s, "trigger"));
    EXPECT_TRUE(Has_label(s, "Vcc 12 V"));
    EXPECT_EQ(s.terminals.size(), 2u); // the trigger in, the output out
    Expect_drawable(s);
}

// A real capacitor is written as it will be bought: its kind, its rating where that sets its
// leakage, and the + side of a polarised part, still inside the drawing's corners.
TEST(Schematic, NamesTheCapacitorsKindRatingAndPolarity) {
    struct Case {
        const char* kind;
        double c;
        std::vector<std::string> detail;
        bool polarised;
    };
    const Case cases[] = {
        {"electrolytic", 10e-6, {"electrolytic", "16 V"}, true},
        {"tantalum", 10e-6, {"tantalum", "16 V"}, true},
        {"polypropylene", 100e-9, {"polypropylene"}, false},
        {"c0g", 1e-9, {"C0G"}, false},
    };
    for (const auto& [kind, c, detail, polarised] : cases) {
        SCOPED_TRACE(kind);
        design::Conditions conditions;
        conditions.model = design::Timing_model(*design::Chip_named("TLC555"), {3.3, 0.7},
                                                {design::Capacitor_kind_named(kind), 16});
        for (const Schematic& s :
             {design::Monostable_schematic(design::Analyse({910e3, c}, {}, conditions)),
              design::Astable_schematic(
                  design::Analyse({10e3, 100e3, c}, design::Circuit::Standard, {}, conditions))}) {
            const auto& part = s.parts.back().kind == Schematic::Part_kind::Capacitor
                                   ? s.parts.back()
                                   : s.parts[2];
            EXPECT_EQ(part.detail, detail);
            EXPECT_EQ(part.polarised, polarised);
            EXPECT_EQ(Has_label(s, "+"), polarised);
            for (const auto& line : detail) {
                EXPECT_TRUE(Has_label(s, line)) << line;
            }
            // The widest word, at a third of a unit a letter, still starts inside the corners.
            for (const auto& label : s.labels) {
                if (label.anchor == Schematic::Anchor::End) {
                    EXPECT_GE(label.at.x - static_cast<double>(label.text.size()) / 3, s.least.x)
                        << label.text;
                }
            }
            Expect_drawable(s);
        }
    }
    // The ideal capacitor keeps its two lines and the drawing its corners.
    const auto ideal = design::Astable_schematic(
        design::Analyse({180e3, 390e3, 1.5e-9}, design::Circuit::Standard, {}));
    EXPECT_TRUE(ideal.parts[2].detail.empty());
    EXPECT_EQ(ideal.least.x, 0);
}

// The SVG draws what the schematic holds: every label's words as text, a polyline for each wire,
// a junction's dot filled and a terminal's open, the polarised plate curved; words are escaped.
TEST(Schematic_svg, DrawsEveryPartLabelAndWire) {
    design::Conditions conditions;
    conditions.model = design::Timing_model(*design::Chip_named("TLC555"), {3.3, 0.7},
                                            {design::Capacitor_kind_named("electrolytic"), 16});
    Schematic s = design::Monostable_schematic(design::Analyse({130e3, 68e-6}, {}, conditions));
    s.labels.push_back({{1, 1}, "a<b & \"c\"", Schematic::Anchor::Start});
    const std::string svg = design::Schematic_svg(s);
    const auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (auto at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_EQ(count("<title>Schematic: R1 130 k\u03A9, C 68 \u00B5F electrolytic 16 V, TLC555, "
                    "Vcc 3.3 V</title>"),
              1u);
    EXPECT_EQ(count("<text "), s.labels.size() + 1); // and the chip's name
    EXPECT_EQ(count(">a&lt;b &amp; &quot;c&quot;</text>"), 1u);
    EXPECT_EQ(count("class=\"junction\""), s.junctions.size());
    EXPECT_EQ(count("class=\"terminal\""), s.terminals.size());
    EXPECT_EQ(count("<path d=\"M"), 1u); // the electrolytic's − plate
    // A line for each wire, two leads a part, and the capacitor's straight + plate.
    EXPECT_EQ(count("<polyline "), s.wires.size() + 2 * s.parts.size() + 1);
    EXPECT_EQ(count("<"), count(">"));
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

} // namespace
