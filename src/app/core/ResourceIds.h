// The program's resource ids: dialog templates, their controls, strings, the icon, the
// built-in clips, the system menu command and the timer. Templates, the message maps, the
// handlers and the tests all name a control through these, never by its number.
#pragma once

// The dialog layer's own ids (IDOK, IDCANCEL, IDC_STATIC, the message box's) are in
// winui/DialogIds.h, which every template reaches through winui/DialogTemplate.h.

// Dialog templates.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_CONSOLE = 102;
inline constexpr int IDD_RING_STYLE = 132;

// Resources of the program's own module.
inline constexpr int IDR_MAINFRAME = 130;  // the application icon group
inline constexpr int IDR_MUSIC_PCM = 134;  // "Music 1": headerless G.711 mu-law
inline constexpr int IDR_MUSIC_WAVE = 136; // "Music 2": RIFF WAVE, IMA ADPCM
inline constexpr char RT_MUSIC_PCM[] = "PCM";
inline constexpr char RT_MUSIC_WAVE[] = "WAVE";

// String table.
inline constexpr unsigned IDS_ABOUTBOX = 101; // the system menu's About entry
inline constexpr unsigned IDS_COL_NUMBER = 102;
inline constexpr unsigned IDS_COL_TYPE = 103;
inline constexpr unsigned IDS_COL_LINE_STATUS = 104;
inline constexpr unsigned IDS_COL_CALLER = 105;
inline constexpr unsigned IDS_COL_RCV_DTMF = 106;
inline constexpr unsigned IDS_COL_SND_DTMF = 107;
inline constexpr unsigned IDS_COL_TONE = 108;
inline constexpr unsigned IDS_COL_NOTE = 109;

// The system menu's About command; the low four bits belong to the system.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;
// The window menu's entry that opens the bench window, when the card library has a bench.
inline constexpr unsigned IDM_BENCH = 0x0020;

// The console's one timer: the audio panel's refresh, every second.
inline constexpr unsigned IDT_AUDIO = 1;

// The console (IDD_CONSOLE), by group box.
// Card: the table, open and close, country, version and status.
inline constexpr int IDC_CHANNEL_TABLE = 1000;
inline constexpr int IDC_VERSION = 1001;
inline constexpr int IDC_OPEN = 1046;
inline constexpr int IDC_CLOSE = 1047;
inline constexpr int IDC_STATUS = 1048;
inline constexpr int IDC_COUNTRY = 1049;
inline constexpr int IDC_EVENT_LOG = 1058; // never visible
// FXO.
inline constexpr int IDC_OFFHOOK = 1003;
inline constexpr int IDC_HANGUP = 1004;
inline constexpr int IDC_FLASH = 1005;
// FXS.
inline constexpr int IDC_START_RING = 1022;
inline constexpr int IDC_CALLER_ID = 1029;
inline constexpr int IDC_STOP_RING = 1030;
inline constexpr int IDC_RING_STYLE_TEXT = 1036; // read-only cadence text
inline constexpr int IDC_CALLER_NAME = 1051;
inline constexpr int IDC_RING_STYLE = 1080; // opens the ring cadence dialog
// FXS && FXO: the channel's settings.
inline constexpr int IDC_ECHO_CANCEL = 1016;
inline constexpr int IDC_MIC_MUTE = 1018;
inline constexpr int IDC_DETECT_DTMF_MIC = 1024;
inline constexpr int IDC_DETECT_DTMF_SPK = 1025;
inline constexpr int IDC_MIC_SLIDER = 1031;
inline constexpr int IDC_MIC_GAIN_LABEL = 1032;
inline constexpr int IDC_SPK_SLIDER = 1033;
inline constexpr int IDC_SPK_GAIN_LABEL = 1034;
inline constexpr int IDC_SPK_MUTE = 1035;
inline constexpr int IDC_DTMF_DIGITS = 1052;
inline constexpr int IDC_SEND_DTMF = 1053;
inline constexpr int IDC_NO_TONE = 1055;
inline constexpr int IDC_BUSY_TONE = 1057;
inline constexpr int IDC_RINGBACK_TONE = 1078;
inline constexpr int IDC_DIAL_TONE = 1079;
inline constexpr int IDC_CONGESTION_TONE = 1083;
// AUDIO.
inline constexpr int IDC_REC_PATH = 1017;
inline constexpr int IDC_BROWSE_REC = 1019;
inline constexpr int IDC_REC = 1020;
inline constexpr int IDC_STOP_REC = 1021;
inline constexpr int IDC_POS_SLIDER = 1037;
inline constexpr int IDC_PLAY_LENGTH = 1038;
inline constexpr int IDC_PLAY_POSITION = 1039;
inline constexpr int IDC_PLAY_PATH = 1040;
inline constexpr int IDC_BROWSE_PLAY = 1041;
inline constexpr int IDC_PLAY = 1042;
inline constexpr int IDC_STOP_PLAY = 1043;
inline constexpr int IDC_ECHO_TEST = 1044;
inline constexpr int IDC_STOP_TEST = 1045;
inline constexpr int IDC_MUSIC1 = 1050;
inline constexpr int IDC_MUSIC2 = 1056;
inline constexpr int IDC_PAUSE = 1081;
inline constexpr int IDC_REC_LENGTH = 1082;

// The ring cadence dialog (IDD_RING_STYLE): ring and pause alternate down the dialog.
inline constexpr int IDC_FIRST_RING = 1023;
inline constexpr int IDC_FIRST_PAUSE = 1024;
inline constexpr int IDC_SECOND_RING = 1025;
inline constexpr int IDC_SECOND_PAUSE = 1026;
inline constexpr int IDC_THIRD_RING = 1027;
inline constexpr int IDC_THIRD_PAUSE = 1028;
