#pragma once

#include <cstdint>

namespace foyer {

// Every property that a style sheet can give a widget. A widget skips those that it does not know, so one
// list can serve several classes. style.h has a typed constructor for each.
enum class PropertyId : uint32_t {
  None = 0,

  // Geometry and flags of every widget.
  X = 301,
  Y = 302,
  Width = 303,
  Height = 304,
  MarginX = 322,  // Also moves the body view.
  MarginY = 323,
  Alpha = 329,
  AutoHeight = 330,
  AutoWidth = 331,
  AutoSize = 332,
  Focusable = 335,
  ChainHighlight = 366,  // Keeps its last focused descendant marked.
  DrawFill = 393,
  DrawFrame = 394,
  DrawShadow = 395,
  PassKeysToNext = 409,  // The next widget in focus order gets its keys.

  // Text.
  Font = 309,
  FontSize = 310,
  TextAlignX = 312,  // Edit boxes and drop-downs read it as the vertical alignment.
  TextAlignY = 328,
  TextX = 333,
  TextRightInset = 334,
  HighlightedTextColor = 1024,

  // Colours by look.
  TextColor = 305,
  FocusedTextColor = 314,
  DisabledTextColor = 315,
  HoverTextColor = 316,
  HoverFocusedTextColor = 317,
  BackgroundColor = 306,
  FocusedBackgroundColor = 336,
  DisabledBackgroundColor = 339,
  HoverBackgroundColor = 337,
  HoverFocusedBackgroundColor = 338,
  FrameColor = 1000,
  FocusedFrameColor = 1001,
  DisabledFrameColor = 1002,
  HoverFrameColor = 1003,
  HoverFocusedFrameColor = 1004,
  FillColor = 1005,
  FocusedFillColor = 1006,
  DisabledFillColor = 1007,
  HoverFillColor = 1008,
  HoverFocusedFillColor = 1009,

  // Pictures by look: a firmware file, or an id within an image source. Icons are a second layer.
  ImageFile = 313,
  FocusedImageFile = 324,
  HoverImageFile = 326,
  HoverFocusedImageFile = 327,
  ImageSource = 367,
  FocusedImageSource = 368,
  HoverImageSource = 370,
  HoverFocusedImageSource = 371,
  ImageId = 372,
  FocusedImageId = 373,
  HoverImageId = 375,
  HoverFocusedImageId = 376,
  IconSource = 377,
  FocusedIconSource = 378,
  DisabledIconSource = 381,
  HoverIconSource = 379,
  HoverFocusedIconSource = 380,
  IconId = 382,
  FocusedIconId = 383,
  DisabledIconId = 386,
  HoverIconId = 384,
  HoverFocusedIconId = 385,

  // Layout parameters. Containers scale the lengths among them themselves.
  LayoutOrientation = 340,  // 0 vertical, 1 horizontal.
  LayoutCrossExtra = 341,   // Extra room across the axis.
  LayoutInsetX = 342,
  LayoutInsetY = 343,
  LayoutSpacingX = 344,
  LayoutSpacingY = 345,
  LayoutStart = 346,    // Before the first child of a list.
  LayoutSpacing = 347,  // Between the children of a list.

  // Page containers.
  Navigation = 353,
  TimerPeriod = 354,  // In ticks of 100 ms.
  ClipChildren = 405,

  // Horizontal lists and focus flow panels.
  ActivateFocusedChild = 388,
  NoWrap = 400,
  Placement = 407,

  // Tree nodes.
  Expandable = 348,
  ExpandedIconId = 599,
  CollapsedIconId = 600,
  LeafIconId = 601,           // Accepted, never drawn.
  TreeActionIconId = 602,     // At the right end of a hovered node.
  TreeActionHotIconId = 603,  // The same with the pointer on it.

  // Option-row buttons and item buttons.
  BodyAutoSize = 349,  // The button is as wide as its text.
  IconSize = 350,
  ValueWidth = 351,  // Of the button and its text.
  IconPosition = 352,
  ActivateOnFocus = 392,
  TextBackground = 396,
  FocusedTextBackground = 397,
  ActivateUnfocusable = 399,
  ReportHover = 401,
  TextAutoHeight = 406,
  RemoveIconId = 604,     // At the right end of a hovered item.
  RemoveHotIconId = 605,  // The same with the pointer on it.

  // Edit boxes, value texts and title buttons.
  CommitOnChange = 355,
  FixedHeight = 402,
  TitleX = 403,
  TitleY = 404,

  // Switches.
  SwitchLabelMode = 398,  // 0 none, 1 On/Off, 2 PWM/DC.
  SwitchOnFile = 501,
  FocusedSwitchOnFile = 507,
  DisabledSwitchOnFile = 503,
  HoverSwitchOnFile = 505,
  HoverFocusedSwitchOnFile = 509,
  SwitchOffFile = 502,
  FocusedSwitchOffFile = 508,
  DisabledSwitchOffFile = 504,
  HoverSwitchOffFile = 506,
  HoverFocusedSwitchOffFile = 510,
  SwitchOnSource = 539,
  FocusedSwitchOnSource = 547,
  DisabledSwitchOnSource = 541,
  HoverSwitchOnSource = 543,
  HoverFocusedSwitchOnSource = 545,
  SwitchOffSource = 540,
  FocusedSwitchOffSource = 548,
  DisabledSwitchOffSource = 542,
  HoverSwitchOffSource = 544,
  HoverFocusedSwitchOffSource = 546,
  SwitchOnId = 549,
  FocusedSwitchOnId = 557,
  DisabledSwitchOnId = 551,
  HoverSwitchOnId = 555,
  HoverFocusedSwitchOnId = 553,
  SwitchOffId = 550,
  FocusedSwitchOffId = 558,
  DisabledSwitchOffId = 552,
  HoverSwitchOffId = 556,
  HoverFocusedSwitchOffId = 554,

  // Drop-downs and option lists.
  ListFitsRows = 390,
  KeepInside = 391,
  CloseOnDrop = 408,
  OpenButtonHeight = 512,
  OpenButtonWidth = 513,
  ListTextColor = 1010,
  FocusedListTextColor = 1012,
  HoverListTextColor = 1014,
  ListBackgroundColor = 1011,
  FocusedListBackgroundColor = 1013,
  HoverListBackgroundColor = 1015,
  RowTextColor = 1016,
  FocusedRowTextColor = 1018,
  HoverRowTextColor = 1020,
  HoverFocusedRowTextColor = 1022,
  RowBackgroundColor = 1017,
  FocusedRowBackgroundColor = 1019,
  HoverRowBackgroundColor = 1021,
  HoverFocusedRowBackgroundColor = 1023,

  // Dials.
  DialFaceFile = 514,
  DialNeedleFile = 515,
  DialSecondNeedleFile = 516,
  DialStartAngle = 517,
  DialEndAngle = 518,
  DialFaceSource = 559,
  DialNeedleSource = 560,
  DialSecondNeedleSource = 561,
  DialFaceId = 562,
  DialNeedleId = 563,
  DialSecondNeedleId = 564,

  // Date and time pickers.
  PickerColumnWidth = 527,
  PickerColumnHeight = 528,
  PickerUpFile = 519,
  FocusedPickerUpFile = 522,
  HoverPickerUpFile = 521,
  PickerDownFile = 523,
  FocusedPickerDownFile = 526,
  HoverPickerDownFile = 525,
  PickerSetFile = 529,
  FocusedPickerSetFile = 532,
  HoverPickerSetFile = 531,
  PickerCancelFile = 533,
  FocusedPickerCancelFile = 536,
  HoverPickerCancelFile = 535,
  PickerUpSource = 565,
  FocusedPickerUpSource = 568,
  HoverPickerUpSource = 567,
  PickerDownSource = 569,
  FocusedPickerDownSource = 573,
  HoverPickerDownSource = 571,
  PickerSetSource = 574,
  FocusedPickerSetSource = 577,
  HoverPickerSetSource = 576,
  PickerCancelSource = 578,
  FocusedPickerCancelSource = 581,
  HoverPickerCancelSource = 580,
  PickerUpId = 582,
  FocusedPickerUpId = 585,
  HoverPickerUpId = 584,
  PickerDownId = 586,
  FocusedPickerDownId = 589,
  HoverPickerDownId = 588,
  PickerSetId = 590,
  FocusedPickerSetId = 593,
  HoverPickerSetId = 592,
  PickerCancelId = 594,
  FocusedPickerCancelId = 597,
  HoverPickerCancelId = 596,

  // Fan curve charts and editors.
  FanCurve = 361,
  ChartRightMargin = 362,   // Accepted, not used.
  ChartBottomMargin = 363,  // Accepted, not used.
  ChartLeftMargin = 364,
  ChartTopMargin = 365,
  Chart = 387,
  CurveColor = 389,
};

}  // namespace foyer
