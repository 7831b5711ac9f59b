#pragma once
// The play window: the game's interface on a screen-space canvas (1280 x 720 reference, matching the
// screen height). Parts, as the interface system reaches them:
//   PlayWindow/Content/TopButtons           the pause button
//   PlayWindow/Content/PlayPanel            home, options, rate-us, vibration (with its strike-through line), sound,
//                                           LevelProgress (ToolIcons, one per tray tool; ToolProgressBar)
//   PlayWindow/Content/MainMenuElements, Title,
//                      OptionsWidget (fold-out sound and music buttons, SettingsButton opening OptionsPanel),
//                      OptionsPanel (VibrationButton, FrameCounterButton, SoundButton, MusicButton,
//                      ContactButton through the parental gate, CloseButton), ExitPopup (Yes, No)
//   PlayWindow/Content/GDPR                 the consent dialog: AcceptButton, PrivacyButton, TermsButton
//   PlayWindow/Content/CaptchaPopup         the parental gate: problem, input, digits 0-9, back, close
//   PlayWindow/Content/HallMoveTutorial, ToolMoveTutorial   the tutorial hands
//   PlayWindow/Content/ConfettiPosition     where the interface's confetti appears
//   PlayWindow/Content/FrameCounter         the frame counter's label, bottom left
//   PlayWindow/BlackScreen                  the full-screen fade, in front of everything
namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* PLAY_WINDOW = "PlayWindow";
inline constexpr const char* CONSENT_DIALOG = "PlayWindow/Content/GDPR";
inline constexpr const char* CONSENT_ACCEPT_BUTTON = "PlayWindow/Content/GDPR/AcceptButton";
inline constexpr const char* FRAME_COUNTER = "PlayWindow/Content/FrameCounter";

// Builds the play window at the top level of the scene being built; returns its root.
engine::GameObject* build_play_window();

}  // namespace content
