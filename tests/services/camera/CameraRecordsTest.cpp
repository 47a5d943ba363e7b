// Camera-side records as the answers fill them: the keys they rename and their special values.
#include "platform/RecordMapper.h"
#include "services/camera/VRTAction.h"
#include "services/camera/VRTArea.h"
#include "services/camera/VRTCityInfo.h"
#include "services/camera/VRTInterfaceResponseData.h"
#include "services/camera/VRTProvince.h"
#include "services/camera/VRTVizoComment.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using platform::RecordMapper;

using testsupport::json;

TEST(CameraRecords, AreaTypeIsAnIntegerWithNullAsMinusOne)
{
    EXPECT_EQ(RecordMapper::fromJson<VRTArea>(json(R"({"areaType":"3"})")).type, 3);
    EXPECT_EQ(RecordMapper::fromJson<VRTArea>(json(R"({"areaType":3})")).type, 3);
    EXPECT_EQ(RecordMapper::fromJson<VRTArea>(json(R"({"areaType":null})")).type, -1);
    const VRTArea area = RecordMapper::fromJson<VRTArea>(json(R"({"latitiude":43.8,"latitude":1})"));
    EXPECT_EQ(area.type, 0);
    EXPECT_DOUBLE_EQ(area.latitiude.toDouble(), 43.8);
}

TEST(CameraRecords, SceneryCamerasAreOptionalAndSkipWhatDoesNotMap)
{
    EXPECT_FALSE(RecordMapper::fromJson<VRTAction>(json(R"({"actionId":"1"})")).panvizorList);
    const VRTAction action = RecordMapper::fromJson<VRTAction>(
        json(R"({"cityId":"330100","countryId":"330102","vizos":[{"vizoId":1},"x",{"vizoId":2}]})"));
    EXPECT_EQ(action.cityCode, "330100");
    EXPECT_EQ(action.countryCode, "330102");
    ASSERT_TRUE(action.panvizorList);
    ASSERT_EQ(action.panvizorList->size(), 2);
    EXPECT_EQ(action.panvizorList->at(1).vizoId.toInt(), 2);
}

TEST(CameraRecords, RenamedKeysFillTheirProperties)
{
    const VRTVizoComment comment = RecordMapper::fromJson<VRTVizoComment>(json(R"({"nickname":"a","content":"b"})"));
    EXPECT_EQ(comment.nickName, "a");
    EXPECT_EQ(comment.commentContent, "b");
    EXPECT_TRUE(RecordMapper::fromJson<VRTVizoComment>(json(R"({"nickName":"a"})")).nickName.isNull());

    const VRTProvince province = RecordMapper::fromJson<VRTProvince>(json(
        R"({"provinceName":"浙江","cities":[{"city_code":"1","vizo_nums":"5"},7,{"city_name":"B"}],"buildCities":[{"x":1}]})"));
    ASSERT_EQ(province.citiesInfoList.size(), 2);
    EXPECT_EQ(province.citiesInfoList[0].vizoNumber, "5");
    EXPECT_EQ(province.buildCitiesInfoList.size(), 1);
}

TEST(CameraRecords, EnvelopeSortsKeysIntoFieldsResultAndExtras)
{
    const QJsonObject answer = json(R"({"returnCode":1,"msg":"m","subCode":"s","vizo":{"vizoId":1},
                                        "buckupActionVizo":{"acitonId":"2"},"gone":null,"resultObject":5})");
    const VRTInterfaceResponseData data = VRTInterfaceResponseData::initWithDictionary(answer, "vizo");
    EXPECT_EQ(data.returnCode, "1");
    EXPECT_EQ(data.msg, "m");
    EXPECT_EQ(data.subCode, "s");
    EXPECT_TRUE(data.resultObject.isObject());
    EXPECT_TRUE(data.extraDataWithKey("buckupActionVizo").isObject());
    EXPECT_EQ(data.extraDataWithKey("resultObject").toInt(), 5);
    EXPECT_TRUE(data.extraDataWithKey("gone").isUndefined());
    // A result key naming a string field fills that field and leaves the result empty.
    const VRTInterfaceResponseData byMsg = VRTInterfaceResponseData::initWithDictionary(answer, "msg");
    EXPECT_EQ(byMsg.msg, "m");
    EXPECT_TRUE(byMsg.resultObject.isUndefined() || byMsg.resultObject.isNull());
}
