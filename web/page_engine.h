#pragma once

#include <string>

// The web page's calls into the design library. Each takes and gives JSON text, so that the page's
// script only reads fields and writes the document: every value, default, limit, text and
// refusal comes from the library. Kept apart from the bindings so that they build and are tested
// natively as well.
namespace web {

// What the form offers and starts with: the series, the chips, each entry's first value, and
// what an optional entry left empty stands for.
std::string Form();

// Reads the query (the form's entries as texts, the mode, the parts on hand) and computes it.
// Gives {"errors": [{"field", "message"}]} for a query refused, or the results: the report the
// command line's --json writes, the table's columns and cells, and a summary of the best row.
std::string Compute(const std::string& query);

// The details, the timing diagram and the schematic (both SVG) of one row of the last results,
// by its rank from 0.
std::string Selected(int row);

// The SPICE netlist of one row of the last results, as the command line's --spice writes it;
// empty for no such row.
std::string Netlist(int row);

// The form's design (a query, as Compute takes it) as a design file: {"design": its text,
// "name": a file name for it}, or {"errors"} for parts lists that do not read.
std::string Design_of(const std::string& query);

// A design file read for the form: {"mode", "job", "diode", "fields": every entry's text or
// null, "r_parts" and "c_parts": {"name", "text"} or null, "ignored": what the file held that the
// form does not take}, or {"failure": why the file is no design}.
std::string Open_design(const std::string& text);

// The last results as CSV, as the command line's --csv writes them.
std::string Csv();

} // namespace web
