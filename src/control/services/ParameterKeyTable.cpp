/*
 * Holds one process-wide array of key records and keeps access to it behind one mutex. The
 * constant list kBuiltInKeys is the source: Slots() copies its indexes, names and defaults into
 * the array the first time the array is needed, and RegisterParameterKeys() copies them again over
 * later changes. A host's key name goes through FindParameterKey to an index, and the index then
 * leads to the record, the default text or the form. Names and defaults can change at run time and
 * are read under the lock; forms come straight from the constant list and need no lock.
 */
#include "control/services/ParameterKeyTable.h"

#include <mutex>

namespace OXU {

namespace {

// One line of the built-in list, made of plain numbers and pointers to literals so that the whole
// list can be constexpr; it never changes, and threads may read it without the lock.
// ParameterKeyRecord is its changeable counterpart, without the form. A key added to the list
// needs an index that is still free and below kParameterKeySlots: with an index used twice, the
// later line would fill the slot while GetParameterForm would still answer from the earlier one.
struct BuiltInKey {
  // The slot the key lives in, not its position in the list. The two part at the first gap: index
  // 105 stands at position 104, and index 114 at position 112.
  int32_t index;
  // Written in lower case, and this is the spelling GetParameterKey hands back unless the slot is
  // registered again. Lookups ignore case, so a host's "EnablePrinting" still reaches
  // "enableprinting" at index 5.
  const char16_t* name;
  // Held as text whatever the form, such as "true", "300" or "0|0|0", so a reader has to apply the
  // form before using it. An empty literal is a valid default and does not mark the key as unused.
  const char16_t* defaultText;
  // Kept in this list alone: neither the slots nor RegisterParameterKey carry a form, so
  // registering index 5 again with another name or default leaves it kFlag. Keys 77, 78, 97 and
  // 279 are kNone although they have a slot, a name and a default.
  ParameterForm form;
};

// Every key once, by index; 104, 113, 133, 173, 199, 219 and 266 have none.
constexpr BuiltInKey kBuiltInKeys[] = {
    {0, u"serverhostname", u"", ParameterForm::kText},
    {1, u"serversocket", u"", ParameterForm::kText},
    {2, u"docid", u"", ParameterForm::kText},
    {3, u"hyperlinklaunch", u"", ParameterForm::kText},
    {4, u"enablefileopen", u"true", ParameterForm::kFlag},
    {5, u"enableprinting", u"true", ParameterForm::kFlag},
    {6, u"enablemarkup", u"true", ParameterForm::kFlag},
    {7, u"enablemenubar", u"true", ParameterForm::kFlag},
    {8, u"enablemeasurement", u"true", ParameterForm::kFlag},
    {9, u"enablemagnifier", u"true", ParameterForm::kFlag},
    {10, u"enablelayers", u"true", ParameterForm::kFlag},
    {11, u"enablezoomwindow", u"true", ParameterForm::kFlag},
    {12, u"enablecopytext", u"true", ParameterForm::kFlag},
    {13, u"downloadoriginal", u"", ParameterForm::kText},
    {14, u"integrationdllname", u"Integration", ParameterForm::kText},
    {15, u"dllpath", u"", ParameterForm::kText},
    {16, u"urlpath", u"", ParameterForm::kText},
    {17, u"watermarkbannerfontname", u"<blank>", ParameterForm::kFontName},
    {18, u"watermarkbannerfontstyle", u"-2", ParameterForm::kNumber},
    {19, u"bannerfontsize", u"-2", ParameterForm::kNumber},
    {20, u"pagenumber", u"0", ParameterForm::kNumber},
    {21, u"searchtextatstartup", u"", ParameterForm::kText},
    {22, u"loadingfromorlixserver", u"", ParameterForm::kText},
    {23, u"clientlogfile", u"", ParameterForm::kText},
    {24, u"supportfilesurl", u"", ParameterForm::kText},
    {25, u"clientlogging", u"", ParameterForm::kText},
    {26, u"helpfilesurl", u"", ParameterForm::kText},
    {27, u"preloadmarkupname", u"", ParameterForm::kText},
    {28, u"preloadreadonlymarkupnames", u"", ParameterForm::kText},
    {29, u"versionmarkup", u"true", ParameterForm::kFlag},
    {30, u"editmarkup", u"true", ParameterForm::kFlag},
    {31, u"displayfullpathoffile", u"false", ParameterForm::kFlag},
    {32, u"displayname", u"", ParameterForm::kText},
    {33, u"clientlogfilelength", u"50000", ParameterForm::kNumber},
    {34, u"username", u"", ParameterForm::kText},
    {35, u"markupdirectory", u"", ParameterForm::kText},
    {36, u"defaultbackgroundcolor", u"", ParameterForm::kText},
    {37, u"enablemarkupcolorpalette", u"true", ParameterForm::kFlag},
    {38, u"markupcolor", u"", ParameterForm::kText},
    {39, u"enablemarkupsaveasdxf", u"true", ParameterForm::kFlag},
    {40, u"loadfitwidth", u"false", ParameterForm::kFlag},
    {41, u"clientstandalone", u"false", ParameterForm::kFlag},
    {42, u"checkmarkupsubdirectories", u"true", ParameterForm::kFlag},
    {43, u"notificationlistener", u"", ParameterForm::kText},
    {44, u"notificationlistenercustomparams", u"", ParameterForm::kText},
    {45, u"dateformat", u"%c", ParameterForm::kDateFormat},
    {46, u"timezone", u"", ParameterForm::kTimeZone},
    {47, u"displaytoolbartools", u"true", ParameterForm::kFlag},
    {48, u"displaytoolbarview", u"true", ParameterForm::kFlag},
    {49, u"displaytoolbarpage", u"true", ParameterForm::kFlag},
    {50, u"allowfind", u"true", ParameterForm::kFlag},
    {51, u"enablemarkupsaveas", u"true", ParameterForm::kFlag},
    {52, u"enablemarkupsave", u"true", ParameterForm::kFlag},
    {53, u"enablemarkupopen", u"true", ParameterForm::kFlag},
    {54, u"enablemarkupnew", u"true", ParameterForm::kFlag},
    {55, u"enablerotate", u"true", ParameterForm::kFlag},
    {56, u"enablebackground", u"true", ParameterForm::kFlag},
    {57, u"enablemono", u"true", ParameterForm::kFlag},
    {58, u"integrationversion", u"1.0", ParameterForm::kText},
    {59, u"docversion", u"", ParameterForm::kText},
    {60, u"getsecurityxml", u"", ParameterForm::kText},
    {61, u"watermark", u"<blank>", ParameterForm::kBannerText},
    {62, u"screenwatermark", u"<blank>", ParameterForm::kBannerText},
    {63, u"screenbanner", u"<blank>", ParameterForm::kBannerText},
    {64, u"topleft", u"<blank>", ParameterForm::kBannerText},
    {65, u"topcenter", u"<blank>", ParameterForm::kBannerText},
    {66, u"topright", u"<blank>", ParameterForm::kBannerText},
    {67, u"bottomleft", u"<blank>", ParameterForm::kBannerText},
    {68, u"bottomcenter", u"<blank>", ParameterForm::kBannerText},
    {69, u"bottomright", u"<blank>", ParameterForm::kBannerText},
    {70, u"lefttop", u"<blank>", ParameterForm::kBannerText},
    {71, u"leftcenter", u"<blank>", ParameterForm::kBannerText},
    {72, u"leftbottom", u"<blank>", ParameterForm::kBannerText},
    {73, u"righttop", u"<blank>", ParameterForm::kBannerText},
    {74, u"rightcenter", u"<blank>", ParameterForm::kBannerText},
    {75, u"rightbottom", u"<blank>", ParameterForm::kBannerText},
    {76, u"integrationurl", u"", ParameterForm::kText},
    {77, u"machineusername", u"", ParameterForm::kNone},
    {78, u"machineip", u"", ParameterForm::kNone},
    {79, u"saveviewquality", u"75", ParameterForm::kNumber},
    {80, u"enablemarkupreview", u"true", ParameterForm::kFlag},
    {81, u"currenturl", u"", ParameterForm::kText},
    {82, u"defaulttextmarkupfont", u"", ParameterForm::kText},
    {83, u"enablemarkuparrowtool", u"true", ParameterForm::kFlag},
    {84, u"enablemarkuptexttool", u"true", ParameterForm::kFlag},
    {85, u"enablemarkupchangemarktool", u"true", ParameterForm::kFlag},
    {86, u"enablemarkupcloudgrouptool", u"true", ParameterForm::kFlag},
    {87, u"enablemarkupsketchgrouptool", u"true", ParameterForm::kFlag},
    {88, u"enablemarkuplineargrouptool", u"true", ParameterForm::kFlag},
    {89, u"enablemarkupshapegrouptool", u"true", ParameterForm::kFlag},
    {90, u"enablemarkupblockouttool", u"true", ParameterForm::kFlag},
    {91, u"enablemarkupabcgrouptool", u"true", ParameterForm::kFlag},
    {92, u"enablemarkuphyperlinktool", u"true", ParameterForm::kFlag},
    {93, u"enablemarkupclose", u"true", ParameterForm::kFlag},
    {94, u"enablemarkupcloseforreview", u"true", ParameterForm::kFlag},
    {95, u"enablesaveview", u"true", ParameterForm::kFlag},
    {96, u"enablethreadedxdlload", u"true", ParameterForm::kFlag},
    {97, u"helpfile", u"", ParameterForm::kNone},
    {98, u"enablemarkupburnin", u"true", ParameterForm::kFlag},
    {99, u"enablebanneredit", u"true", ParameterForm::kFlag},
    {100, u"enablemirror", u"true", ParameterForm::kFlag},
    {101, u"enablemarkupedit", u"true", ParameterForm::kFlag},
    {102, u"enablemarkupreviewopen", u"true", ParameterForm::kFlag},
    {103, u"enablemarkupreviewpages", u"true", ParameterForm::kFlag},
    {105, u"defaultmono", u"false", ParameterForm::kFlag},
    {106, u"securityoptionsfromserver", u"true", ParameterForm::kFlag},
    {107, u"enablecsfpublish", u"true", ParameterForm::kFlag},
    {108, u"enablesaveviewasjpg", u"true", ParameterForm::kFlag},
    {109, u"markuprasterdirectory", u"", ParameterForm::kText},
    {110, u"markuprasterfile", u"", ParameterForm::kText},
    {111, u"enablecopymarkuptoallpages", u"false", ParameterForm::kFlag},
    {112, u"enablepdfpublish", u"true", ParameterForm::kFlag},
    {114, u"enablemarkuprastertool", u"true", ParameterForm::kFlag},
    {115, u"pdfmarkuptype", u"choice", ParameterForm::kText},
    {116, u"suppresserrormessages", u"false", ParameterForm::kFlag},
    {117, u"highlightterms", u"", ParameterForm::kText},
    {118, u"enablepagechangeonscroll", u"true", ParameterForm::kFlag},
    {119, u"enablemarkupselecttool", u"true", ParameterForm::kFlag},
    {120, u"enablethumbnailsresize", u"true", ParameterForm::kFlag},
    {121, u"paperviewsize", u"22.0,36.0,I", ParameterForm::kText},
    {122, u"enableanimationsetting", u"true", ParameterForm::kFlag},
    {123, u"animationsetting", u"last", ParameterForm::kText},
    {124, u"enableenhanceddisplay", u"true", ParameterForm::kFlag},
    {125, u"enhanceddisplaysetting", u"last", ParameterForm::kText},
    {126, u"enablemarkupchangeowner", u"false", ParameterForm::kFlag},
    {127, u"enablemarkupconsolidate", u"true", ParameterForm::kFlag},
    {128, u"enableconsolidateifmarkupopenedforedit", u"false", ParameterForm::kFlag},
    {129, u"comparedocid", u"", ParameterForm::kText},
    {130, u"comparedocversion", u"", ParameterForm::kText},
    {131, u"compareviewmode", u"Overlay Differences", ParameterForm::kEnumeration},
    {132, u"comparedisplayname", u"", ParameterForm::kText},
    {134, u"forcepublishcompletion", u"false", ParameterForm::kFlag},
    {135, u"takeownershiponmarkupconsolidation", u"false", ParameterForm::kFlag},
    {136, u"enabletiffpublish", u"true", ParameterForm::kFlag},
    {137, u"enabledwfpublish", u"true", ParameterForm::kFlag},
    {138, u"measurementsettings", u"", ParameterForm::kText},
    {139, u"fireeventonbookmarkentityselected", u"false", ParameterForm::kFlag},
    {140, u"watermarktilesize", u"1000.0,1000.0,I", ParameterForm::kText},
    {141, u"exporttomemory", u"false", ParameterForm::kFlag},
    {142, u"displaypdfexportoptions", u"true", ParameterForm::kFlag},
    {143, u"pdfexportpagesize", u"", ParameterForm::kText},
    {144, u"pdfexportoutputchangemarkinfo", u"false", ParameterForm::kFlag},
    {145, u"pdfexportoutputredactioninfo", u"false", ParameterForm::kFlag},
    {146, u"pdfexportpageslist", u"", ParameterForm::kText},
    {147, u"pdfexportusecurrentrotations", u"false", ParameterForm::kFlag},
    {148, u"pdfexportoutputblockattributes", u"false", ParameterForm::kFlag},
    {149, u"pdfexportoutputhyperlinks", u"false", ParameterForm::kFlag},
    {150, u"pdfexportoutputbookmarks", u"false", ParameterForm::kFlag},
    {151, u"pdfexportoutputlayermode", u"none", ParameterForm::kText},
    {152, u"displaytiffexportoptions", u"true", ParameterForm::kFlag},
    {153, u"tiffexportpagesize", u"", ParameterForm::kText},
    {154, u"tiffexportpageslist", u"", ParameterForm::kText},
    {155, u"tiffexportusecurrentrotations", u"false", ParameterForm::kFlag},
    {156, u"tiffexportdpi", u"300", ParameterForm::kNumber},
    {157, u"persistusersettings", u"true", ParameterForm::kByteFlag},
    {158, u"markuptextbackgroundtype", u"transparent", ParameterForm::kText},
    {159, u"markuptextbackgroundcolor", u"", ParameterForm::kText},
    {160, u"enablemarkuptextbackgroundcolorchoice", u"true", ParameterForm::kFlag},
    {161, u"enablemarkupfontautosize", u"false", ParameterForm::kFlag},
    {162, u"autoloadchangemark", u"<|void|>", ParameterForm::kText},
    {163, u"autoloadchangemarkpanel", u"false", ParameterForm::kFlag},
    {164, u"markupstampentityfile", u"", ParameterForm::kText},
    {165, u"enablemarkupstamptemplate", u"true", ParameterForm::kFlag},
    {166, u"enablenewmarkupstamptemplate", u"true", ParameterForm::kFlag},
    {167, u"enableopenmarkupstamptemplate", u"true", ParameterForm::kFlag},
    {168, u"enablesavemarkupstamptemplate", u"true", ParameterForm::kFlag},
    {169, u"enablesaveasmarkupstamptemplate", u"true", ParameterForm::kFlag},
    {170, u"enableclosemarkupstamptemplate", u"true", ParameterForm::kFlag},
    {171, u"enablemarkupstamptool", u"true", ParameterForm::kFlag},
    {172, u"enablemarkupsavebutton", u"true", ParameterForm::kFlag},
    {174, u"enableuserplacekeepers", u"true", ParameterForm::kFlag},
    {175, u"enablecopyregion", u"true", ParameterForm::kFlag},
    {176, u"enableautosaveviewstates", u"true", ParameterForm::kFlag},
    {177, u"enablerightmousebuttonmenu", u"true", ParameterForm::kFlag},
    {178, u"markupblockoutcolor", u"", ParameterForm::kText},
    {179, u"enablemarkupblockoutcarvertool", u"true", ParameterForm::kFlag},
    {180, u"enablefilenext", u"true", ParameterForm::kFlag},
    {181, u"enablefileprevious", u"true", ParameterForm::kFlag},
    {182, u"paramsetisobannerseditable", u"false", ParameterForm::kFlag},
    {183, u"markuptoolbartype", u"0", ParameterForm::kNumber},
    {184, u"enablethumbnailpanel", u"true", ParameterForm::kPrefixFlag},
    {185, u"enablechangemarkpanel", u"true", ParameterForm::kPrefixFlag},
    {186, u"enableredactverifypanel", u"true", ParameterForm::kPrefixFlag},
    {187, u"enablebookmarkpanel", u"true", ParameterForm::kPrefixFlag},
    {188, u"showexitbutton", u"false", ParameterForm::kPrefixFlag},
    {189, u"redactionscriptsdirectory", u"", ParameterForm::kText},
    {190, u"enableexternalbookmarks", u"false", ParameterForm::kPrefixFlag},
    {191, u"customtextheights", u"", ParameterForm::kText},
    {192, u"paneltodisplay", u"0", ParameterForm::kNumber},
    {193, u"convertonclient", u"false", ParameterForm::kPrefixFlag},
    {194, u"enabledisplaypanelbar", u"true", ParameterForm::kByteFlag},
    {195, u"printmeasurementsystem", u"-1", ParameterForm::kNumber},
    {196, u"uieditredlinetext", u"false", ParameterForm::kFlag},
    {197, u"fitmode", u"default", ParameterForm::kEnumeration},
    {198, u"showprivacydialog", u"true", ParameterForm::kFlag},
    {200, u"showredactionreasondialog", u"true", ParameterForm::kByteFlag},
    {201, u"orlixclientxresourceurl", u"", ParameterForm::kText},
    {202, u"orlixclientxresourceversion", u"", ParameterForm::kText},
    {203, u"enablenetworkcsf", u"false", ParameterForm::kByteFlag},
    {204, u"skinfilepath", u"", ParameterForm::kText},
    {205, u"displaydwfexportoptions", u"true", ParameterForm::kFlag},
    {206, u"dwfexportpagesize", u"", ParameterForm::kText},
    {207, u"dwfexportoutputchangemarkinfo", u"false", ParameterForm::kFlag},
    {208, u"dwfexportoutputredactioninfo", u"false", ParameterForm::kFlag},
    {209, u"dwfexportpageslist", u"", ParameterForm::kText},
    {210, u"dwfexportusecurrentrotations", u"false", ParameterForm::kFlag},
    {211, u"dwfexportoutputblockattributes", u"false", ParameterForm::kFlag},
    {212, u"dwfexportoutputhyperlinks", u"false", ParameterForm::kFlag},
    {213, u"dwfexportoutputlayers", u"false", ParameterForm::kFlag},
    {214, u"dwfexportfitinsidebanners", u"false", ParameterForm::kFlag},
    {215, u"tiffexportfitinsidebanners", u"false", ParameterForm::kFlag},
    {216, u"tiffexportoutputchangemarkinfo", u"false", ParameterForm::kFlag},
    {217, u"tiffexportoutputredactioninfo", u"false", ParameterForm::kFlag},
    {218, u"pdfexportfitinsidebanners", u"false", ParameterForm::kFlag},
    {220, u"pdfexportremovehiddentext", u"false", ParameterForm::kFlag},
    {221, u"pdfexportvectorcolormode", u"fullcolor", ParameterForm::kColourMode},
    {222, u"pdfexportvectoronecolor", u"0|0|0", ParameterForm::kColour},
    {223, u"pdfexportrastercolormode", u"fullcolor", ParameterForm::kColourMode},
    {224, u"pdfexportrasteronecolor", u"0|0|0", ParameterForm::kColour},
    {225, u"pdfexportmarkupcolormode", u"fullcolor", ParameterForm::kColourMode},
    {226, u"pdfexportmarkuponecolor", u"0|0|0", ParameterForm::kColour},
    {227, u"tiffexportvectorcolormode", u"fullcolor", ParameterForm::kColourMode},
    {228, u"tiffexportvectoronecolor", u"0|0|0", ParameterForm::kColour},
    {229, u"tiffexportrastercolormode", u"fullcolor", ParameterForm::kColourMode},
    {230, u"tiffexportrasteronecolor", u"0|0|0", ParameterForm::kColour},
    {231, u"tiffexportmarkupcolormode", u"fullcolor", ParameterForm::kColourMode},
    {232, u"tiffexportmarkuponecolor", u"0|0|0", ParameterForm::kColour},
    {233, u"dwfexportvectorcolormode", u"fullcolor", ParameterForm::kColourMode},
    {234, u"dwfexportvectoronecolor", u"0|0|0", ParameterForm::kColour},
    {235, u"dwfexportrastercolormode", u"fullcolor", ParameterForm::kColourMode},
    {236, u"dwfexportrasteronecolor", u"0|0|0", ParameterForm::kColour},
    {237, u"dwfexportmarkupcolormode", u"fullcolor", ParameterForm::kColourMode},
    {238, u"dwfexportmarkuponecolor", u"0|0|0", ParameterForm::kColour},
    {239, u"tiffexportcompressiontype", u"LZW", ParameterForm::kEnumeration},
    {240, u"usersettingspath", u"", ParameterForm::kText},
    {241, u"docinfostring", u"", ParameterForm::kText},
    {242, u"displaycsfexportoptions", u"true", ParameterForm::kFlag},
    {243, u"csfexportpagesize", u"", ParameterForm::kText},
    {244, u"csfexportpageslist", u"", ParameterForm::kText},
    {245, u"csfexportoutputlayermode", u"all", ParameterForm::kText},
    {246, u"csfexportpermitprintcopysave", u"true", ParameterForm::kFlag},
    {247, u"csfexportpermitmeasurement", u"true", ParameterForm::kFlag},
    {248, u"csfexportpermitmarkup", u"true", ParameterForm::kFlag},
    {249, u"csfexportexpiredatechoice", u"0", ParameterForm::kNumber},
    {250, u"csfexportexpirationdate", u"0", ParameterForm::kDate},
    {251, u"csfexportdaystoexpiration", u"1", ParameterForm::kNumber},
    {252, u"enabletakeoffpanel", u"true", ParameterForm::kPrefixFlag},
    {253, u"disableclipboardimages", u"false", ParameterForm::kByteFlag},
    {254, u"tabbedpanelwidth", u"200", ParameterForm::kNumber},
    {255, u"thumbnailsize", u"100", ParameterForm::kNumber},
    {256, u"forcedocviewbehavior", u"false", ParameterForm::kFlag},
    {257, u"enablecheckviewpanel", u"true", ParameterForm::kPrefixFlag},
    {258, u"autoloadcheckview", u"<|void|>", ParameterForm::kText},
    {259, u"adhocsigcreation", u"false", ParameterForm::kFlag},
    {260, u"signatureitemsig", u"", ParameterForm::kSignatureItem},
    {261, u"signatureiteminitials", u"", ParameterForm::kSignatureItem},
    {262, u"signatureitemsealimage", u"", ParameterForm::kSignatureItem},
    {263, u"signatureitemname", u"", ParameterForm::kSignatureItem},
    {264, u"signatureitemtitle", u"", ParameterForm::kSignatureItem},
    {265, u"signatureitemtype", u"", ParameterForm::kText},
    {267, u"allowprintstatusdialog", u"true", ParameterForm::kFlag},
    {268, u"allowpublishstatusdialog", u"true", ParameterForm::kFlag},
    {269, u"pdfexportcompatibility", u"standard", ParameterForm::kEnumeration},
    {270, u"pdfexportfastwebview", u"false", ParameterForm::kFlag},
    {271, u"signatureitemsacceptancestatement", u"", ParameterForm::kText},
    {272, u"enablemarkupsignaturetool", u"true", ParameterForm::kFlag},
    {273, u"disableredactionborder", u"false", ParameterForm::kFlag},
    {274, u"printwatermarkopacity", u"50", ParameterForm::kNumber},
    {275, u"publishwatermarkopacity", u"50", ParameterForm::kNumber},
    {276, u"allowpageloadstatusdialog", u"true", ParameterForm::kFlag},
    {277, u"allowpageloadstatuscancel", u"true", ParameterForm::kFlag},
    {278, u"allowpublishstatuscancel", u"true", ParameterForm::kFlag},
    {279, u"displayexportoutputoptions", u"false", ParameterForm::kNone},
    {280, u"exportdirectory", u"", ParameterForm::kText},
    {281, u"alternatehelpfilebasename", u"", ParameterForm::kText},
    {282, u"exportoutputtype", u"0", ParameterForm::kNumber},
    {283, u"xortexthighlights", u"false", ParameterForm::kFlag},
    {284, u"textselectioncolor", u"128|192|255", ParameterForm::kColour},
    {285, u"termhighlightcolor1", u"255|255|0", ParameterForm::kColour},
    {286, u"termhighlightcolor2", u"89|221|255", ParameterForm::kColour},
    {287, u"termhighlightcolor3", u"245|148|255", ParameterForm::kColour},
    {288, u"termhighlightcolor4", u"255|184|0", ParameterForm::kColour},
    {289, u"termhighlightcolor5", u"51|255|40", ParameterForm::kColour},
};

// Controls on several threads share the table.
std::mutex& TableLock() {
  // A function-local static is built on the first call, and the language makes that construction
  // thread-safe, so the lock also works for a lookup made while globals of other source files are
  // still being constructed. std::mutex is not recursive: a function that holds it must not call
  // one that takes it, for example GetParameterKey from within SetParameterDefault.
  static std::mutex lock;
  return lock;
}

// Gives access to the array itself, filled from the built-in list on the first call. Callers take
// TableLock() first and use the reference only while they hold it, because another thread may
// replace a name or a default as soon as the lock is free. Returning a reference to the array and
// not a pointer keeps its length in the type, which the range-based loop in FindParameterKey
// depends on.
ParameterKeyRecord (&Slots())[kParameterKeySlots] {
  // Each record starts with index -1 from its member initialiser. That value stays in the slots
  // the list leaves out, such as 104, and marks them as unused until RegisterParameterKey fills
  // them.
  static ParameterKeyRecord slots[kParameterKeySlots];
  static std::once_flag registered;
  // Runs once per process, so later calls do not wipe out defaults replaced at run time. Filling
  // on demand also means that no start-up call is required: FindParameterKey finds the built-in
  // keys even when RegisterParameterKeys() has not run. Should the fill throw, call_once leaves
  // the flag unset and the next call fills the array again.
  std::call_once(registered, [] {
    // Writes to the array directly. RegisterParameterKey would try to take the mutex that the
    // caller already holds, and would enter Slots() again from inside call_once; either can
    // deadlock. The index is used without a range check, so the list must stay within the array:
    // 290 slots, highest index 289.
    for (const BuiltInKey& key : kBuiltInKeys) slots[key.index] = {key.index, key.name, key.defaultText};
  });
  return slots;
}

// The bounds test made before an index from outside reaches the array: 0 and 289 pass, -1 and 290
// do not. The -1 matters because FindParameterKey returns it for an unknown name and a caller may
// pass it on untested. A true result says only that the slot exists; 104 passes although the
// built-in list puts no key there.
bool IsSlot(int index) { return index >= 0 && index < kParameterKeySlots; }

}  // namespace

// Puts the built-in names and defaults back after run-time changes, for instance "true" for key 5
// after SetParameterDefault made it "false". Slots the list does not mention are left alone, so a
// key registered at 104 outlives the reset. If this is the first use of the table, Slots() has
// already written the same values and the loop merely repeats them.
void RegisterParameterKeys() {
  // The mutex is taken and released for each key, because RegisterParameterKey locks it itself and
  // a lock held around the loop would deadlock. Another thread can therefore read the table
  // between two keys and find some defaults restored and others not yet.
  for (const BuiltInKey& key : kBuiltInKeys) RegisterParameterKey(key.index, key.name, key.defaultText);
}

// Adds a key in an unused slot or replaces the name and default of a used one; nothing of the old
// record is kept. A name that already stands in another slot is not refused, and FindParameterKey
// then returns the lower of the two indexes. A key put in a slot outside the built-in list has the
// form kNone, since forms come from that list.
void RegisterParameterKey(int32_t index, const char16_t* name, const char16_t* defaultText) {
  // Nothing is returned, so an index such as 290 is dropped without a sign to the caller.
  if (!IsSlot(index)) return;
  std::lock_guard<std::mutex> guard(TableLock());
  // If this is the first use of the table, Slots() enters the built-in keys before the assignment
  // takes place, so the new record replaces the built-in one and is not overwritten by a later
  // first fill.
  Slots()[index] = {index, name, defaultText};
}

// Searches the slots in index order and stops at the first match. An unknown name costs one
// comparison for each used slot, so code that needs a key repeatedly does better to keep the
// index. The result can be passed on untested: for -1 GetParameterKey gives an unused record,
// SetParameterDefault does nothing and GetParameterForm gives kNone.
int FindParameterKey(const DLString& name) {
  // Answered before the lock is taken, as no search is needed. It also means that a key registered
  // under an empty name cannot be found by name.
  if (name.GetLength() == 0) return -1;
  std::lock_guard<std::mutex> guard(TableLock());
  for (const ParameterKeyRecord& slot : Slots()) {
    // The index is tested first, so the name of an unused slot is not compared at all. In a used
    // slot the stored index equals the position in the array, because both places that write a
    // whole record use one number for the two.
    if (slot.index >= 0 && slot.name.EqualsNoCase(name)) return slot.index;
  }
  return -1;
}

// Returns by value because the lock ends with the function: through a reference into the array the
// caller could read a text while another thread replaces it. The result is a snapshot and does not
// follow a later SetParameterDefault.
ParameterKeyRecord GetParameterKey(int index) {
  // The empty braces build a record with index -1, the same mark an unused slot carries, so one
  // test for index >= 0 covers both cases.
  if (!IsSlot(index)) return {};
  std::lock_guard<std::mutex> guard(TableLock());
  // The result is built before the guard is destroyed, so the copying still happens under the
  // lock.
  return Slots()[index];
}

// The lock is taken inside GetParameterKey, so this must not be called with it held. The text
// alone cannot tell a missing key from one whose default is empty, such as "docid" at index 2; the
// index in the full record can.
DLString GetParameterDefault(int index) { return GetParameterKey(index).defaultText; }

// Changes the default text alone; index, name and form stay as they are. The text is not compared
// with the form, so "abc" is accepted for a kNumber key, and ParseInteger would read it as 0.
void SetParameterDefault(int index, const DLString& text) {
  if (!IsSlot(index)) return;
  std::lock_guard<std::mutex> guard(TableLock());
  ParameterKeyRecord& slot = Slots()[index];
  // Tested under the lock, since another thread may be registering the same slot. Without the
  // test, a text given for the unused slot 104 would stay there and come back from
  // GetParameterDefault(104).
  if (slot.index >= 0) slot.defaultText = text;
}

// Walks the constant list and not the slots, so it needs neither the lock nor IsSlot: an index
// outside the table simply matches no line. The answer for an index stays the same for the life of
// the process, whatever is registered.
ParameterForm GetParameterForm(int index) {
  for (const BuiltInKey& key : kBuiltInKeys) {
    // The stored index has to be compared because the list is shorter than the table. Used as a
    // position, 105 would give the line of key 106, and 283 to 289 would lie beyond the end.
    if (key.index == index) return key.form;
  }
  // Also reached for a key registered at run time in a slot the list leaves out. A listed key such
  // as "machineip" at 78 gives kNone too, so this result does not prove that a key is missing;
  // GetParameterKey shows that.
  return ParameterForm::kNone;
}

}  // namespace OXU
