// A command sequence drives the viewer's own controls from a script: blocks of commands, each
// aimed at one control by its id, selecting a list entry by its text or bringing a check box
// or toggle button into a state by clicking it.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "platform/win/Win.h"
#include "ui/customisation/extensibility/ValueTables.h"
#include "ui/customisation/extensibility/XmlDocumentImpl.h"

namespace OXU {
class CUICustomizationManager;
}

namespace OXU::Extensibility {

class ICommand : public IXmlLegacySerializable {
 public:
  virtual int32_t GetTarget() const = 0;
  // The control kind of the target from the control-id table; 0 for an id not listed.
  virtual int32_t GetTargetType() const = 0;
  // Does the command to the target's window; false when it could not.
  virtual bool Execute(HWND window) = 0;
};

class Command : public System::IOrderable<Command>, public ICommand {
 public:
  explicit Command(CommandType type) : m_type(type) {}

  // By target; commands of one class then compare their own fields.
  int Compare(const Command& other) const override;
  virtual CommandType GetCommandType() const { return m_type; }
  int32_t GetTarget() const override { return m_target; }
  int32_t GetTargetType() const override;

  void XmlWrite(CXMLElement* element) override { XmlWriteImpl(element); }

 protected:
  void XmlReadImpl(const CXMLElement* element);
  void XmlWriteImpl(CXMLElement* element);
  virtual int CompareSame(const Command& other) const = 0;

  CommandType m_type;
  int32_t m_target = 0;
};

class CommandNull : public Command {
 public:
  CommandNull() : Command(0) {}
  static std::shared_ptr<CommandNull> Create(const CXMLElement* element);
  bool Execute(HWND) override { return true; }
  void XmlRead(const CXMLElement* element) override { XmlReadImpl(element); }

 protected:
  int CompareSame(const Command&) const override { return 0; }
};

class CommandSelectText : public Command {
 public:
  CommandSelectText() : Command(1) {}
  static std::shared_ptr<CommandSelectText> Create(const CXMLElement* element);
  // Selects the entry of the drop-down list whose text equals the value, ignoring case.
  bool Execute(HWND window) override;
  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;

  std::u16string text;

 protected:
  int CompareSame(const Command& other) const override;
};

class CommandSetCheck : public Command {
 public:
  CommandSetCheck() : Command(2) {}
  static std::shared_ptr<CommandSetCheck> Create(const CXMLElement* element);
  // Clicks the button when its state differs from the wanted one.
  bool Execute(HWND window) override;
  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;

  bool checked = true;

 protected:
  int CompareSame(const Command& other) const override;
};

class CommandBlock : public System::IOrderable<CommandBlock>, public IXmlLegacySerializable {
 public:
  static std::shared_ptr<CommandBlock> Create(const CXMLElement* element);
  // More commands order after; blocks of as many commands are equal.
  int Compare(const CommandBlock& other) const override;
  // Every command with no window; true when all answered true.
  virtual bool ExecuteAll();
  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;

  std::list<std::shared_ptr<Command>> commands;

 protected:
  virtual void XmlReadChildren(const CXMLElement* element);
  virtual void XmlWriteChildren(CXMLElement* element);
};

class CommandSequence : public System::IOrderable<CommandSequence>,
                        public XmlDocumentImpl<CommandSequence> {
 public:
  static constexpr const char16_t* kClassName = u"CommandSequence";

  static std::shared_ptr<CommandSequence> Create(const CXMLElement* element);
  static std::shared_ptr<CommandSequence> CreateFromText(const char16_t* text);

  int Compare(const CommandSequence& other) const override;
  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;
  // Releases the blocks; the properties stay.
  void Reset() override { blocks.clear(); }

  std::list<std::shared_ptr<CommandBlock>> blocks;

 protected:
  virtual void XmlReadChildren(const CXMLElement* element);
  virtual void XmlWriteChildren(CXMLElement* element);
};

// Where a sequence finds the window of a control id; null when no control has it.
class ICommandTargetLookup {
 public:
  virtual ~ICommandTargetLookup() = default;
  virtual HWND FindControlById(int32_t id) = 0;
};

// Runs each block in order while its commands answer true; a command whose target no control
// bears, or the host hid or disabled, is skipped, and an error ends only its block.
void RunCommandSequence(const CommandSequence& sequence, ICommandTargetLookup& lookup,
                        const CUICustomizationManager& availability);

// Fills the control-id table; raises InvalidOperationException when it is filled already.
void InitializeControlIDToTypeLookupTables();

}  // namespace OXU::Extensibility
