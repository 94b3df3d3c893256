/*
 * Draws a worksheet's screen and moves values between the screen, the field editor and the
 * computation. drawWorksheet draws the frame first and then the page over it. readFields turns the
 * editor's texts into values for the compute function, and writeResults places that function's
 * answers on the result lines.
 */
#include "worksheet_frame.hpp"

#include <cstddef>

#include "console/colour.hpp"
#include "field_value.hpp"

namespace finance {
namespace {

constexpr int kResultBlanks = 10;  // wipe what a longer earlier answer left

using console::colour::kBlack;
using console::colour::kBlue;
using console::colour::kWhite;

void drawFrame(console::Console& con) {
  con.moveCursor({}, {}, 0);
  con.clearScreen();
  con.moveCursor(22, 5);
  con.writeText("Enter Your Numbers and Then Press One of These Keys:");
  con.endLine();
  con.setColours(kBlack, kWhite);
  con.moveCursor(23, 1);
  con.writeText("F1=COMPUTE ANSWER  F2=START OVER  ");
  con.moveCursor(23, 35);
  con.writeText("F3=EXIT  PrtSc=PRINT WORKSHEET");
  con.writeBlanks(14);  // the bar runs to column 78
  con.setColours(kWhite, kBlack);
}

void drawPage(console::Console& con, const Worksheet& sheet) {
  for (const PageItem& item : sheet.page) {
    if (item.title) con.setColours(kBlack, kWhite);
    con.moveCursor(item.row, item.col);
    con.writeText(item.text);
    // Colours go back to 7 on 0 after every item, so only title items show as bars.
    con.setColours(kWhite, kBlack);
  }
  for (const Field& field : sheet.fields) {
    con.moveCursor(field.row, field.col);
    con.setColours(kBlue, kBlack);
    con.writeBlanks(kFieldWidth);
  }
  con.setColours(kWhite, kBlack);
}

}  // namespace

void drawWorksheet(console::Console& con, const Worksheet& sheet) {
  drawFrame(con);
  drawPage(con, sheet);
}

FieldValues readFields(const Worksheet& sheet, const FieldEditor& editor) {
  // Value-initialized, so the slots past the worksheet's field count stay default Singles.
  FieldValues values{};
  for (std::size_t i = 0; i < sheet.fields.size(); ++i) {
    // Editor slots are numbered from 1, while the field table counts from 0.
    values[i] = fieldValue(editor.text(static_cast<int>(i) + 1), sheet.fields[i].percent);
  }
  return values;
}

void writeResults(console::Console& con, const Worksheet& sheet, const Answers& answers) {
  for (std::size_t i = 0; i < sheet.results.size(); ++i) {
    const ResultLine& line = sheet.results[i];
    con.moveCursor(line.row, line.col);
    con.writeText(line.label);
    // Answers are matched to result lines by index; a worksheet with one result line leaves the
    // second answer unused.
    con.writeNumber(answers[i]);
    con.writeText(line.unit);
    con.writeBlanks(kResultBlanks);
  }
}

}  // namespace finance
