/*
 * Fills the stats from the table record chosen by Id and InfoLevel. LoadStats has to run again
 * after either changes, or the old values stay.
 */
#include "core/TurretData.h"

#include <string>

#include "core/QK/XML/ReaderXmlJson.h"

void TurretData::LoadStats() {
  using QK::XML::ReaderXmlJson;
  // Kind 2 at info level 3 reads record (2 - 1) * 12 + 3 = 15.
  const std::string record = std::to_string(InfoRecordId(Id, InfoLevel));
  Attack = ReaderXmlJson::GetIntValue("TurretInfo", record, "Atk");
  AtkSpeed = ReaderXmlJson::GetFloatValue("TurretInfo", record, "AtkSpeed");
  buff00 = ReaderXmlJson::GetStrValue("TurretInfo", record, "Buff00");
  buff01 = ReaderXmlJson::GetStrValue("TurretInfo", record, "Buff01");
  param00 = ReaderXmlJson::GetStrValue("TurretInfo", record, "Param00");
  param01 = ReaderXmlJson::GetStrValue("TurretInfo", record, "Param01");
  param02 = ReaderXmlJson::GetStrValue("TurretInfo", record, "Param02");
}
