/*
 * Drives the calculator as a chain of steps. run calls the member function for the current step
 * and takes the Step it returns as the next one. A console::Failure thrown during a step is caught
 * in run and reported by errorTrap, and control then resumes at the choice entry. The worksheet
 * start blanks the editor's texts, but the field editor start keeps them, so after a successful F1
 * the same inputs stay and the cursor goes back to field 1.
 */
#include "finance_program.hpp"

#include <optional>

#include "menu_screen.hpp"
#include "program_flow.hpp"
#include "worksheet_frame.hpp"

namespace finance {

void FinanceProgram::run() {
  Step step = Step::kStartUp;
  for (;;) {
    try {
      // A step may loop inside itself, as keyLoop does, and gives control back only by returning
      // the next step.
      step = (this->*stepFunction(step))();
    } catch (const console::Failure&) {
      errorTrap(con_);
      step = Step::kChoiceEntry;
    }
  }
}

// -Wswitch names any step left out here.
FinanceProgram::StepFunction FinanceProgram::stepFunction(Step step) {
  switch (step) {
    case Step::kStartUp:
      return &FinanceProgram::startUp;
    case Step::kMenuScreen:
      return &FinanceProgram::menuScreen;
    case Step::kChoiceEntry:
      return &FinanceProgram::choiceEntry;
    case Step::kWorksheetStart:
      return &FinanceProgram::worksheetStart;
    case Step::kFieldEditorStart:
      return &FinanceProgram::fieldEditorStart;
    case Step::kKeyLoop:
      return &FinanceProgram::keyLoop;
  }
  return &FinanceProgram::startUp;  // not reached: every step is named above
}

// Every function key arrives as an extended key, none as text.
FinanceProgram::Step FinanceProgram::startUp() {
  con_.labelLineOff();
  for (int key = 1; key <= console::Console::kKeyTexts; ++key) con_.setKeyText(key, "");
  return Step::kMenuScreen;
}

FinanceProgram::Step FinanceProgram::menuScreen() {
  drawMenuScreen(con_);
  return Step::kChoiceEntry;
}

FinanceProgram::Step FinanceProgram::choiceEntry() {
  // Qualified, because the member choiceEntry hides the namespace function of the same name.
  choiceNumber_ = finance::choiceEntry(con_, choice_);
  return Step::kWorksheetStart;
}

FinanceProgram::Step FinanceProgram::worksheetStart() {
  drawWorksheet(con_, sheet());
  editor_.reset(sheet().fields);
  return Step::kFieldEditorStart;
}

FinanceProgram::Step FinanceProgram::fieldEditorStart() {
  editor_.start();
  return Step::kKeyLoop;
}

FinanceProgram::Step FinanceProgram::keyLoop() {
  for (;;) {
    switch (editor_.handle(awaitKey(con_))) {
      case EditorExit::kNone:
        break;
      case EditorExit::kEnd:
        // programEnd never returns, so the compute case below is not entered from here.
        programEnd(con_);
      case EditorExit::kCompute:
        if (compute()) return Step::kFieldEditorStart;
        break;
      case EditorExit::kStartOver:
        return Step::kWorksheetStart;
      case EditorExit::kMenu:
        return Step::kMenuScreen;
    }
  }
}

bool FinanceProgram::compute() {
  const std::optional<Answers> answers = sheet().compute(readFields(sheet(), editor_));
  if (!answers) {
    con_.beep();
    return false;
  }
  writeResults(con_, sheet(), *answers);
  return true;
}

}  // namespace finance
