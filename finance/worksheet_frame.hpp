#pragma once
// What every worksheet has in common on the screen: the frame around its
// page, the page drawn from its data, the result lines, the field reading.
#include "console/console.hpp"
#include "field_editor.hpp"
#include "worksheet.hpp"

namespace finance {

// Clears the screen and draws the instruction line, the key bar, then the
// worksheet's page and its empty fields. Leaves the cursor hidden, 7 on 0.
void drawWorksheet(console::Console& con, const Worksheet& sheet);

// The worksheet's field values, read from the editor's texts.
FieldValues readFields(const Worksheet& sheet, const FieldEditor& editor);

// Writes each result line with its answer.
void writeResults(console::Console& con, const Worksheet& sheet, const Answers& answers);

}  // namespace finance
