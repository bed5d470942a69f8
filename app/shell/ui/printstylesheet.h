// The Print Style sheet: the Print Type page (print the active window or
// the whole project, header and footer contents) and the Fonts page (the
// print font), over the print settings; "Save Default" keeps them.
#pragma once

#include <memory>

#include "app/graphwindows/fontlist.h"
#include "app/shell/printstyle.h"
#include "platform/desktop/propertysheet.h"

class FontPanel;
class PrintSet;
class wxCheckBox;

class CPrintStyle;

class CPrintStyleType : public PropertyPage {
 public:
  CPrintStyleType(wxWindow* book, CPrintStyle& sheet, PrintStyleValues& values);
  bool TakeOver() override;
  wxCheckBox* Check(int id) const;

 private:
  // A group's three boxes enabled by its box; unchecked when it is off.
  void EnableGroup(int box);
  PrintStyleValues& m_values;
};

class CPrintStyleFont : public PropertyPage {
 public:
  CPrintStyleFont(wxWindow* book, CPrintStyle& sheet, PrintStyleValues& values);
  ~CPrintStyleFont() override;
  bool TakeOver() override;
  FontPanel* Panel() const { return m_panel.get(); }
  const FontFaceList& Faces() const { return m_faces; }

 private:
  FontChooser m_chooser;
  FontFaceList m_faces;
  std::unique_ptr<FontPanel> m_panel;
};

class CPrintStyle : public PropertySheet {
 public:
  // Over `settings`, loaded at once; OK stores the values back.
  CPrintStyle(PrintSet& settings, wxWindow* parent, int firstPage = 0);

  CPrintStyleType* TypePage() const { return m_type; }
  CPrintStyleFont* FontPage() const { return m_font; }
  const PrintStyleValues& Values() const { return m_values; }

 protected:
  void OnApply() override;
  void OnOkay() override;

 private:
  PrintSet& m_settings;
  PrintStyleValues m_values;
  CPrintStyleType* m_type = nullptr;
  CPrintStyleFont* m_font = nullptr;
};
