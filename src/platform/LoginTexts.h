#pragma once
// Ids of the login windows' texts in Data/Text/<language>/UIText.
namespace QuillFrameWork::LoginTexts {

constexpr int Ok = 16;
constexpr int Title = 1301;
constexpr int AgeButton = 1302;
constexpr int Start = 1303;
constexpr int UserAgreement = 1304;
constexpr int PrivacyPolicy = 1305;
constexpr int AgreementLabel = 1306;
constexpr int AgreeFirstTitle = 1307;
constexpr int AgreeFirst = 1308;
constexpr int AgeTitle = 1309;
// The age notice: four paragraphs, "\n" for a line break.
constexpr int AgeParagraph1 = 1310;
constexpr int AgeParagraph2 = 1311;
constexpr int AgeParagraph3 = 1312;
constexpr int AgeParagraph4 = 1313;
constexpr int FailureTitle = 1314;
constexpr int FailureText = 1315;
constexpr int Retry = 1316;
constexpr int Quit = 1317;
constexpr int AgeBadge = 1318;

} // namespace QuillFrameWork::LoginTexts
