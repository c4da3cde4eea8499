#pragma once
// Reply codes. Those the client tests are the shared ones (common/WireVocab.h). What a code means
// depends on the flag: "E6001", and "E1001" on the game-info requests, are an account rejection
// that wipes the local account, so there they are used only where an account is really gone;
// "E1001" also refuses a draw or a pack for rubies. The E9xxx codes are the server's own.
#include "common/WireVocab.h"

namespace srv::code {

namespace w = vn::wire::code;
inline constexpr const char* kOk = w::kOk;
inline constexpr const char* kAccountRejected = w::kAccountRejected;  // game info of an unknown account
inline constexpr const char* kAccountGone = w::kAccountGone;          // the flags whose handler wipes on it
// Codes whose meaning the client fixes for particular flags.
inline constexpr const char* kNotEnoughRubyDraw = w::kNotEnoughRubyDraw;  // no wipe there
inline constexpr const char* kChargeRefused = w::kChargeRefused;          // nor there
inline constexpr const char* kAlreadyCheckedIn = w::kAlreadyCheckedIn;
inline constexpr const char* kRoomFull = w::kRoomFull;
inline constexpr const char* kNotEnoughRuby = w::kNotEnoughRuby;
inline constexpr const char* kAnimalNotFound = w::kAnimalNotFound;
inline constexpr const char* kEvolutionRefused = w::kEvolutionRefused;
inline constexpr const char* kSlotsAtMaximum = w::kSlotsAtMaximum;
inline constexpr const char* kInvalidRequest = "E9001";   // malformed, missing or mistyped member
inline constexpr const char* kUnknownFlag = "E9002";
inline constexpr const char* kUnknownAccount = "E9003";   // where a rejection must not wipe
inline constexpr const char* kRefused = "E9004";          // a rule refuses the request
inline constexpr const char* kAlreadyDone = "E9005";      // a one-time reward already given
inline constexpr const char* kForbidden = "E9006";        // caller not allowed (credit entry)
inline constexpr const char* kServerFault = "E9500";

} // namespace srv::code
