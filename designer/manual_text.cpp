/*
 * Builds the manual as one HTML string, with fixed text around a definition list made from
 * design::Entry_table(), so that an entry added to the table appears in the manual without a
 * change here.
 */
#include "manual_text.h"

#include "request/entries.h"
#include "values/printable_text.h"

namespace designer {

std::string Manual_html() {
    std::string html =
        "<h2>555 timer designer</h2>"
        "<p>Each page is one circuit: the astable, a free-running oscillator, and the monostable, "
        "a one-shot pulse. Give a target and the page finds the parts that come nearest, ranked "
        "by how far they miss it, each modelled on the chip's data sheet; or give the parts and "
        "it analyses them. The results follow every change at once; what is shown greyed is "
        "stale, and is neither copied nor exported.</p>"
        "<h3>Entries</h3><dl>";
    // Labels and help texts are plain text, so both go through Xml_escaped() before they are put
    // between tags; a "<" left as it is would be read as markup.
    for (const auto& spec : design::Entry_table()) {
        html += "<dt><b>" + design::Xml_escaped(design::Plain_label(spec.label)) + "</b></dt><dd>" +
                design::Xml_escaped(design::Help_with_default(spec)) + "</dd>";
    }
    // Closes the list opened before the loop. The keys named below are written by hand and have to
    // be kept in step with the shortcuts set in Designer_window::Make_menus().
    html += "</dl>"
            "<h3>Design files</h3>"
            "<p>File &gt; Save keeps the page's design in a design file (JSON), which the "
            "designer, the command line (<code>timer555-cli --design FILE</code>) and the web "
            "page open again. Each page is its own document: the title shows its file and a mark "
            "when it has changes not yet saved.</p>"
            "<h3>Keys</h3>"
            "<p>Alt and the underlined letter reach a field; Tab moves on, into the results "
            "table and out of it again; the arrows choose a result. Ctrl+Z and Ctrl+Y (or "
            "Ctrl+Shift+Z) undo and redo across the window; Ctrl+C copies the chosen result "
            "when the table has the focus, Ctrl+Shift+R from anywhere.</p>";
    return html;
}

} // namespace designer
