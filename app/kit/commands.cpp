#include "app/kit/commands.h"

#include "app/kit/commandtable.h"

bool ApplicationCommandEnabled(unsigned id, const ActiveProjectState& state) {
  const CommandRow* row = FindCommand(id);
  if (row == nullptr || row->rule != CommandRule::kApplication) return true;
  // The row says what the command waits for: the application's own wait
  // for the active project's table to end the edit of a cell.
  const bool editing = state.project && state.dataTableOpen && state.editing;
  return !((row->waits & kWaitsForEdit) && editing);
}
