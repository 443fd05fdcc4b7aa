// Extension documents: declared buttons, drop-down buttons and menus, their layout, the
// delegates of the drop-down buttons, and the document written back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "CustomisationTestSupport.h"
#include "ui/customisation/extensibility/Extension.h"
#include "ui/customisation/extensibility/MenuDecl.h"
#include "support/ScratchFolder.h"

namespace {

using namespace OXU::Extensibility;
using namespace customisation_test;

// Extension documents are read from small XML bodies and checked for what they declare, where they
// place it and what they write back. Read puts a body into a root element and returns the filled
// Extension, and an exception from the parser passes through to the test. Controls are found by
// xid, placements by xid and container type, and the delegates of drop-down buttons go into a
// registry in a separate step after reading. The later tests write an extension, read it again and
// compare the two.
std::u16string ExtensionText(const std::string& body) {
  return Wide("<extension schema-version=\"7.0.0\" locale=\"en-US\">" + body + "</extension>");
}

// Each call fills a new Extension, so no state passes from one body to the next.
Extension Read(const std::string& body) {
  Extension extension;
  extension.ReadFromString(ExtensionText(body).c_str());
  return extension;
}

// Gives null for an unknown xid, so a test should check the pointer before using it, unless the
// body plainly declares the button.
std::shared_ptr<ButtonDecl> Button(const Extension& extension, int32_t xid) {
  std::shared_ptr<ControlDecl> control;
  return extension.TryGetControl(xid, control) ? AsButtonDecl(control) : nullptr;
}

// Other tests cut this text by length: substr(10) removes the opening "<controls>", and size() -
// 11 removes the closing "</controls>". It must therefore begin and end with exactly these tags.
const std::string kDropDownToMenu =
    "<controls><drop-down-button xid=\"10\" label=\"Send\" arrow-direction=\"down\" delegate-xid=\"20\"/>"
    "<menu xid=\"20\"><menu-text xid=\"21\" label=\"One\"/><menu-separator/><menu-text xid=\"22\" label=\"Two\"/></menu>"
    "</controls>";

TEST(Extension, ControlsWithoutALayoutPlaceNothing) {
  const Extension extension = Read(kDropDownToMenu);
  EXPECT_EQ(extension.controls.size(), 2u);
  ControlPlacement placement;
  // Xid 10 is declared, but a declaration without a layout gives it no place in a container.
  EXPECT_FALSE(extension.TryGetPlacedControl(10, 1, placement));
  ControlDeclRegistry registry;
  // The entry under 5 is put in beforehand to show that registering delegates first empties the
  // registry. The size of 0 also shows that a drop-down button which is not placed registers
  // nothing, although its delegate exists.
  registry.Register(5, nullptr);
  extension.RegisterControlDelegates(registry);
  EXPECT_EQ(registry.Size(), 0u);
}

TEST(Extension, ButtonsReadTheirFieldsAndTheFirstOfAnXidStays) {
  const Extension extension = Read(
      "<controls><button xid=\"7\" label=\"First\" tooltip=\"Tip\">"
      "<image-dark value=\"dark.png\"/><image-light>light.png</image-light><image-light>later.png</image-light>"
      "<padding value=\"3\" left=\"9\"/></button>"
      "<button xid=\"7\" label=\"Second\"/>"
      "<button xid=\"8\"><padding left=\"2\" bottom=\"4\"/></button></controls>");
  const auto first = Button(extension, 7);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetLabel(), u"First");
  EXPECT_EQ(first->GetTooltip(), u"Tip");
  EXPECT_EQ(first->GetImageDark(), u"dark.png");
  // Of repeated images in one button the last one stays, the opposite of repeated controls, where
  // the first stays. The two images also show that a path may stand in the value attribute or as
  // the text of the element.
  EXPECT_EQ(first->GetImageLight(), u"later.png");
  const Padding all = first->GetPadding();
  // A padding value sets all four sides and wins over a single side: with value 3 and left 9, the
  // left side is 3.
  EXPECT_EQ((std::vector<int32_t>{all.left, all.top, all.right, all.bottom}), (std::vector<int32_t>{3, 3, 3, 3}));
  // Without a value, the sides that are not named are 0.
  const Padding sides = Button(extension, 8)->GetPadding();
  EXPECT_EQ((std::vector<int32_t>{sides.left, sides.top, sides.right, sides.bottom}),
            (std::vector<int32_t>{2, 0, 0, 4}));
}

// The row without an arrow also leaves out the drop-down attribute and fails only on the arrow, so
// the behaviour is optional and the arrow is not.
TEST(Extension, ReadsThatFail) {
  struct Case {
    const char* what;
    std::string body;
    const char* message;
  } cases[] = {
      {"drop-down none", "<controls><drop-down-button xid=\"1\" drop-down=\"none\" arrow-direction=\"down\"/></controls>",
       "Must specify 'split' or 'standard' for drop down button"},
      {"no arrow", "<controls><drop-down-button xid=\"1\"/></controls>",
       "Element 'drop-down-button' is missing required attribute 'arrow-direction'. "},
      {"bad behaviour", "<controls><drop-down-button xid=\"1\" drop-down=\"wide\" arrow-direction=\"down\"/></controls>",
       "DropDown Behavior Type 'wide' invalid"},
      {"no xid", "<controls><button label=\"x\"/></controls>", "Element 'button' is missing required attribute 'xid'. "},
      {"foreign control", "<controls><slider xid=\"1\"/></controls>",
       "Invalid element 'slider' encountered, expecting '{ button, drop-down-button, menu }'. "},
      {"foreign section", "<toolbar/>", "Invalid element 'toolbar' encountered, expecting '{ layout, controls }'. "},
      {"fixed without y", "<layout><container name=\"TaskBar\"><placement-fixed xid=\"1\" x=\"4\"/></container></layout>",
       "Element 'placement-fixed' is missing required attribute 'y'. "},
      {"foreign placement", "<layout><container name=\"TaskBar\"><placement-floating xid=\"1\"/></container></layout>",
       "Invalid element 'placement-floating' encountered, expecting "
       "'{ placement-fixed, placement-relative, placement-ordered }'. "},
      {"bad alignment",
       "<layout><container name=\"TaskBar\"><placement-relative xid=\"1\" alignment=\"middle\"/></container></layout>",
       "Alignment Type 'middle' invalid"},
      {"menu child", "<controls><menu xid=\"1\"><menu-item xid=\"2\"/></menu></controls>",
       "Invalid element 'menu-item' encountered, expecting '{ menu-text, menu-separator }'. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Raised raised = RaisedBy([&] { Read(c.body); });
    ASSERT_TRUE(raised.raised);
    // The whole text is compared, including the space that some messages end with.
    EXPECT_EQ(raised.message, c.message);
  }
}

TEST(Extension, LayoutsMergeAndTheFirstContainerOfATypeCounts) {
  // The two layout elements are merged into one. Container names match in any case, so "taskbar"
  // and "TaskBar" are the same type, and the second of them is dropped even though it stands in
  // the same layout.
  const Extension extension = Read(
      "<controls><button xid=\"1\"/><button xid=\"2\"/><menu xid=\"3\"/></controls>"
      "<layout><container name=\"taskbar\"><placement-ordered xid=\"1\" pivot-xid=\"100\" pre-order=\" TRUE \"/>"
      "<placement-relative xid=\"3\" alignment=\"Center\"/></container>"
      "<container name=\"TaskBar\"><placement-relative xid=\"2\" alignment=\"right\"/></container></layout>"
      "<layout><container name=\"InformationBar\"><placement-ordered xid=\"2\" pivot-xid=\"1\" pre-order=\"yes\"/>"
      "</container></layout>");
  // Containers are kept under the number of their type: 1 is the TaskBar here and 2 the
  // InformationBar.
  ASSERT_EQ(extension.layout.containers.size(), 2u);
  const ContainerDecl& taskBar = extension.layout.containers.at(1);
  // The placement of menu 3 is kept in the list and is refused only when a placed control is asked
  // for.
  ASSERT_EQ(taskBar.placements.size(), 2u);
  // " TRUE " counts as true despite the spaces, and "yes" as false. The casts rely on both
  // placements being ordered ones, as in the text above.
  EXPECT_TRUE(std::static_pointer_cast<PlacementOrdered>(taskBar.placements[0])->preOrder);
  EXPECT_FALSE(std::static_pointer_cast<PlacementOrdered>(extension.layout.containers.at(2).placements[0])->preOrder);
  ControlPlacement placement;
  EXPECT_TRUE(extension.TryGetPlacedControl(1, 1, placement));
  EXPECT_EQ(placement.placement->GetKind(), Placement::kOrdered);
  EXPECT_FALSE(extension.TryGetPlacedControl(2, 1, placement)) << "the second TaskBar container is dropped";
  EXPECT_FALSE(extension.TryGetPlacedControl(3, 1, placement)) << "a menu is placed as no button";
  // Button 2 lost its place in the TaskBar with the dropped container, but still has the one in
  // the InformationBar.
  EXPECT_TRUE(extension.TryGetPlacedControl(2, 2, placement));
}

TEST(Extension, DelegatesOfPlacedDropDownButtons) {
  // The button is placed twice, and the registry must still end with a single entry for it.
  const std::string placed =
      "<layout><container name=\"TaskBar\"><placement-relative xid=\"10\" alignment=\"left\"/>"
      "<placement-relative xid=\"10\" alignment=\"right\"/></container></layout>";
  const Extension extension = Read(kDropDownToMenu + placed);
  ControlDeclRegistry registry;
  extension.RegisterControlDelegates(registry);
  std::shared_ptr<ControlDecl> delegate;
  // The delegate is stored under the xid of the button, 10, and not under that of the menu, 20.
  ASSERT_TRUE(registry.TryGet(10, delegate));
  EXPECT_TRUE(AsMenuDecl(delegate)) << "a menu that is never placed still serves";
  EXPECT_EQ(registry.Size(), 1u);

  struct Case {
    const char* delegate;
    const char* message;
  } cases[] = {
      {"-1", "Delegate Xid '-1' out of range, must be greater than or equal to zero."},
      {"99", "Delegate Xid '99' references non-existent control."},
  };
  for (const Case& c : cases) {
    // Reading stands outside RaisedBy because it must succeed: a wrong delegate xid is noticed
    // only when the delegates are registered. The button has to be placed as well, or it would be
    // passed over without a check.
    const Extension bad = Read(std::string("<controls><drop-down-button xid=\"10\" arrow-direction=\"right\" delegate-xid=\"") +
                               c.delegate + "\"/></controls>" + placed);
    const Raised raised = RaisedBy([&] { bad.RegisterControlDelegates(registry); });
    EXPECT_EQ(raised.message, c.message);
    EXPECT_EQ(raised.where, "OXU::Extensibility::Extension::RegisterControlDelegates");
  }
}

TEST(Extension, WrittenBackWithImagesAsTextAndOrderedPlacementsLast) {
  // Cutting 10 characters off the shared text lets its controls continue the section opened here,
  // and its own closing tag then ends it.
  Extension extension = Read(
      "<controls><button xid=\"2\" label=\"\"><image-dark value=\"d.png\"/><padding value=\"0\"/></button>"
      "<button xid=\"1\" tooltip=\"T\"><padding left=\"0\" right=\"5\"/></button>" +
      kDropDownToMenu.substr(10) +
      "<layout><container name=\"TaskBar\"><placement-ordered xid=\"1\" pivot-xid=\"2\" pre-order=\"false\"/>"
      "<placement-fixed xid=\"2\" x=\"4\" y=\"5\"/></container></layout>");
  // The text names the ordered placement first. Sorting moves the fixed one ahead, as the ordered
  // one refers to button 2 as its pivot.
  extension.SortPlacements();
  const std::string written = Utf8(extension.WriteToString());
  // The controls come out by ascending xid. Values equal to the default are left out: the empty
  // label, the left side of 0 and the whole padding of button 2. The drop-down behaviour is
  // written as "standard" although the input did not give it.
  for (const char* expected :
       {"<controls>\n      <button xid=\"1\" tooltip=\"T\">\n         <padding right=\"5\"/>\n      </button>\n"
        "      <button xid=\"2\">\n         <image-dark>d.png</image-dark>\n      </button>\n"
        "      <drop-down-button xid=\"10\" label=\"Send\" drop-down=\"standard\" arrow-direction=\"down\" "
        "delegate-xid=\"20\"/>\n",
        "<menu xid=\"20\">\n         <menu-text xid=\"21\" label=\"One\"/>\n         <menu-separator/>\n",
        "<container name=\"TaskBar\">\n         <placement-fixed xid=\"2\" x=\"4\" y=\"5\"/>\n"
        "         <placement-ordered xid=\"1\" pivot-xid=\"2\" pre-order=\"false\"/>\n",
        "xmlns=\"http://schemas.oxu.example/oxu-orlix-extension.xsd\""})
    EXPECT_NE(written.find(expected), std::string::npos) << expected << "\nin\n" << written;
  Extension reread;
  reread.ReadFromString(Wide(written).c_str());
  EXPECT_EQ(reread.Compare(extension), 0);
  // An extension without content still writes both sections as empty elements.
  EXPECT_EQ(Utf8(Extension().WriteToString()).find("<controls/>\n   <layout/>") != std::string::npos, true);
}

// The file a host can keep: well-formed for an independent reader, and read back to the same
// controls.
TEST(Extension, AWrittenFileReadsBackToTheSameControls) {
  // Cutting 11 characters removes the closing tag, so that one more button can be added before the
  // section is closed again. Its texts hold characters that must be escaped in XML.
  Extension extension = Read(kDropDownToMenu.substr(0, kDropDownToMenu.size() - 11) +
                             "<button xid=\"3\" label=\"a &amp; &lt;b&gt;\" tooltip=\"&quot;q&quot;\"/></controls>");
  testsupport::ScratchFolder folder;
  const std::string path = folder.Native("written.xml");
  ASSERT_TRUE(extension.Write(Wide(path).c_str()));
  // The second opinion is asked for only where xmllint is installed. Elsewhere the test goes on
  // with the comparison alone.
  if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
    EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0);
  }
  Extension reread;
  reread.Read(Wide(path).c_str());
  // Equal counts are needed first, because the loop walks one side and would not notice extra
  // controls in the file.
  ASSERT_EQ(reread.controls.size(), extension.controls.size());
  for (const auto& [xid, control] : extension.controls) {
    std::shared_ptr<ControlDecl> same;
    ASSERT_TRUE(reread.TryGetControl(xid, same)) << xid;
    EXPECT_EQ(same->Compare(*control), 0) << xid;
  }
  EXPECT_EQ(Button(reread, 3)->GetLabel(), u"a & <b>");
}

TEST(Extension, AnExtensionOfTooManyButtonsOrNestedTooDeepIsRefused) {
  std::string many = "<controls>";
  // Every button here is valid and has its own xid, so the number of elements is the only reason
  // to refuse the text.
  for (int i = 0; i < 100000; ++i) many += "<button xid=\"" + std::to_string(i) + "\"/>";
  many += "</controls>";
  Extension extension = Read("<controls><button xid=\"5\"/></controls>");
  Extension incoming;
  EXPECT_TRUE(RaisedBy([&] { incoming.ReadFromString(ExtensionText(many).c_str()); }).raised);
  EXPECT_EQ(extension.controls.size(), 1u);
  std::string placements = "<layout><container name=\"TaskBar\">";
  // A much smaller number is enough here, since all 2000 placements fall into one container.
  for (int i = 0; i < 2000; ++i) placements += "<placement-relative xid=\"1\" alignment=\"left\"/>";
  EXPECT_TRUE(RaisedBy([&] { Read(placements + "</container></layout>"); }).raised);
  // The tags are balanced, so the text is well-formed and fails only by its depth: 1000 nested
  // elements against a limit of 256 levels.
  std::string nested = "<controls><menu xid=\"1\">";
  for (int i = 0; i < 1000; ++i) nested += "<menu-text xid=\"2\">";
  for (int i = 0; i < 1000; ++i) nested += "</menu-text>";
  const Raised deep = RaisedBy([&] { incoming.ReadFromString(ExtensionText(nested + "</menu></controls>").c_str()); });
  EXPECT_EQ(deep.message, "Failed to read buffer contents: elements are nested deeper than 256 levels ");
}

}  // namespace
