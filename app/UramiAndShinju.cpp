#include "app/UramiAndShinju.h"

std::int64_t UramiAndShinju::Cost(std::int64_t) { return 0; }
void UramiAndShinju::Start() {}
void UramiAndShinju::Update() {}
void UramiAndShinju::DelayedStart() {}
void UramiAndShinju::IncreaseUrami(int, float, float, float) {}
void UramiAndShinju::IncreaseUrami(int) {}
void UramiAndShinju::DecreaseUrami(int) {}
void UramiAndShinju::IncreaseShinju(int) {}
void UramiAndShinju::UpdateValues() {}
int UramiAndShinju::RequiredUramiForNextShinjuConversion() { return 0; }
int UramiAndShinju::UramiRequiredForLevel(int) { return 0; }
void UramiAndShinju::UramiRemainedAfterPossibleConversionToShinju() {}
void UramiAndShinju::UpdateUramiSliderValue() {}
void UramiAndShinju::DisableUramiGainedText() {}
bool UramiAndShinju::InMainMenu() const { return false; }
engine::Routine UramiAndShinju::ShineRoutine() { co_return; }
void UramiAndShinju::StopShines() {}
int UramiAndShinju::StoredPlayerLevel() { return 10; }
int UramiAndShinju::StoredShinju() { return 0; }
