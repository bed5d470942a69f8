#include "platform/desktop/childframe.h"

#ifdef __WXGTK__
void CChildFrameHost::GTKHandleRealized() {
  // What every realised window does, without the top-level window's part
  // (decorations, resize grip and cursor of a window of its own).
  wxNonOwnedWindow::GTKHandleRealized();
}
#endif
