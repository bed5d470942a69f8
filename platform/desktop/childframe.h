// The frame every window of the main window's tabs sits in: wx's AUI child
// frame, realised as the child window it is. The AUI child frame is a
// top-level window class made as a child; left to itself it asks the toolkit
// for a top-level window's properties of its child widget when it is
// realised, which the toolkit refuses with a warning for every window opened.
#pragma once

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

class CChildFrameHost : public wxAuiMDIChildFrame {
 public:
  using wxAuiMDIChildFrame::wxAuiMDIChildFrame;

#ifdef __WXGTK__
  void GTKHandleRealized() override;
#endif
};

using CChildFrameBase = wxDocChildFrameAny<CChildFrameHost, wxAuiMDIParentFrame>;
