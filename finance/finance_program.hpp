#pragma once
// The finance calculator: start-up, the menu, the worksheets, and the one
// error trap around them all.
#include "choice_entry.hpp"
#include "console/console.hpp"
#include "field_editor.hpp"
#include "worksheet.hpp"

namespace finance {

class FinanceProgram {
 public:
  explicit FinanceProgram(console::Console& con) : con_(con), editor_(con) {}

  // Runs until Esc ends the program (ProgramEnd) or "VX" takes its place.
  [[noreturn]] void run();

 private:
  // Where control goes next; every failure goes to the choice entry.
  enum class Step {
    kStartUp,
    kMenuScreen,
    kChoiceEntry,
    kWorksheetStart,
    kFieldEditorStart,
    kKeyLoop,
  };
  using StepFunction = Step (FinanceProgram::*)();
  static StepFunction stepFunction(Step step);

  Step startUp();
  Step menuScreen();
  Step choiceEntry();
  Step worksheetStart();
  Step fieldEditorStart();
  Step keyLoop();
  // F1: the answers written, or false when the worksheet refuses (a beep).
  bool compute();
  const Worksheet& sheet() const { return worksheet(choiceNumber_); }

  console::Console& con_;
  MenuChoice choice_;
  int choiceNumber_ = 1;  // the worksheet chosen last, 1 to 12
  FieldEditor editor_;
};

}  // namespace finance
