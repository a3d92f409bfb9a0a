/*
 * Turns sensor values into the texts of the monitor rows. Each entry of kReadings ties a question
 * to its text, its sensor and the function that formats it, so a new row needs just a new entry.
 * Both public functions go through Show, which hands the result to SetLiveText, where a text that
 * was already written costs no further write.
 */
#include "board/forms/readings.h"

#include "board/forms/forms_driver.h"
#include "forms/names.h"
#include "platform/base/format.h"
#include "platform/protocols/hw_monitor_sensor.h"
#include "platform/uefi/protocol.h"

namespace board {
namespace {

constexpr int kTenths = 10;
constexpr int kMillivoltsPerVolt = 1000;
constexpr char16_t kNoReading[] = u"N/A";

std::u16string Temperature(HwMonitorSensorProtocol& sensors, SensorId id) {
  // The sensor counts in tenths of a degree and the division drops the remainder: 457 shows as
  // 45°C.
  return Format(u"%d°C", sensors.ReadTemperature(id) / kTenths);
}

std::u16string Speed(HwMonitorSensorProtocol& sensors, SensorId id) {
  const int32_t speed = sensors.ReadFanSpeed(id);
  // A speed of 0 shows as N/A, not as "0 RPM".
  return speed ? Format(u"%d RPM", speed) : kNoReading;
}

std::u16string Voltage(HwMonitorSensorProtocol& sensors, SensorId id) {
  const int32_t millivolts = sensors.ReadVoltage(id);
  // The remainder needs its leading zeros: 12096 mV gives "12.096 V", where a plain %d would give
  // "12.96 V".
  return Format(u"%d.%03d V", millivolts / kMillivoltsPerVolt, millivolts % kMillivoltsPerVolt);
}

constexpr struct Reading {
  efi::QuestionId question;
  StringId text;
  SensorId sensor;
  std::u16string (*describe)(HwMonitorSensorProtocol&, SensorId);
} kReadings[] = {
    {question::kCpuTemperature, text::kCpuTemperature, SensorId::CpuTemperature, Temperature},
    {question::kBoardTemperature, text::kBoardTemperature, SensorId::BoardTemperature, Temperature},
    {question::kCpuFan, text::kCpuFan, SensorId::CpuFan, Speed},
    {question::kChassisFan1, text::kChassisFan1, SensorId::ChassisFan1, Speed},
    {question::kChassisFan2, text::kChassisFan2, SensorId::ChassisFan2, Speed},
    {question::kCoreVoltage, text::kCoreVoltage, SensorId::CoreVoltage, Voltage},
    {question::kRail3V3, text::kRail3V3, SensorId::Rail3V3, Voltage},
    {question::kRail5V, text::kRail5V, SensorId::Rail5V, Voltage},
    {question::kRail12V, text::kRail12V, SensorId::Rail12V, Voltage},
};

void Show(const Reading& reading) {
  // Looked up on each call, so the rows show N/A until a sensor driver has arrived.
  auto* sensors = LocateProtocol<HwMonitorSensorProtocol>();
  SetLiveText(reading.text, sensors ? reading.describe(*sensors, reading.sensor) : kNoReading);
}

}  // namespace

void ShowReading(efi::QuestionId question) {
  for (const Reading& reading : kReadings)
    if (reading.question == question) Show(reading);
}

void ShowAllReadings() {
  for (const Reading& reading : kReadings) Show(reading);
}

}  // namespace board
